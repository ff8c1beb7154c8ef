/*
 * Converts parities by name through switches instead of by casts, because the numbers disagree:
 * Even is 0 in ConnectParity but 1 in DriveParity. A plain integer enters through one of the two
 * From functions, and the resulting enum then goes through the Of functions.
 */
#include "ParityCodings.h"

ConnectParity ConnectParityFromIndex(int index)
{
    switch (index) {
    case int(ConnectParity::Even): return ConnectParity::Even;
    case int(ConnectParity::Odd): return ConnectParity::Odd;
    default: return ConnectParity::None;
    }
}

// Item 1 is Even here, while ConnectParityFromIndex reads 1 as Odd, so an integer must go to the
// function of its own coding.
DriveParity DriveParityFromItem(int item)
{
    switch (item) {
    case int(DriveParity::Even): return DriveParity::Even;
    case int(DriveParity::Odd): return DriveParity::Odd;
    default: return DriveParity::None;
    }
}

SerialLineSettings::Parity LineParityOf(ConnectParity parity)
{
    switch (parity) {
    case ConnectParity::Even: return SerialLineSettings::ParityEven;
    case ConnectParity::Odd: return SerialLineSettings::ParityOdd;
    // None shares the final return with any value cast from outside the enum.
    case ConnectParity::None: break;
    }
    return SerialLineSettings::ParityNone;
}

DriveParity DriveParityOf(ConnectParity parity)
{
    switch (parity) {
    case ConnectParity::Even: return DriveParity::Even;
    case ConnectParity::Odd: return DriveParity::Odd;
    case ConnectParity::None: break;
    }
    return DriveParity::None;
}

ConnectParity ConnectParityOf(DriveParity parity)
{
    switch (parity) {
    case DriveParity::Even: return ConnectParity::Even;
    case DriveParity::Odd: return ConnectParity::Odd;
    case DriveParity::None: break;
    }
    return ConnectParity::None;
}
