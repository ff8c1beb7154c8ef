#pragma once
// The three codings of a parity, each its own type, and the only conversions between them.
#include "SerialLineSettings.h"

// The connection dialog's radio buttons, the settings file and g_parityIndex.
enum class ConnectParity { Even = 0, Odd = 1, None = 2 };
// The items of the drive's communication dialog, and the value of 09-04 in the drive.
enum class DriveParity { None = 0, Even = 1, Odd = 2 };
// The line's own coding, SerialLineSettings::Parity (0 none, 1 odd, 2 even), is what InitComm takes.

// A stored or chosen number in its coding; a number out of range is no parity.
ConnectParity ConnectParityFromIndex(int index);
DriveParity DriveParityFromItem(int item);

SerialLineSettings::Parity LineParityOf(ConnectParity parity);
DriveParity DriveParityOf(ConnectParity parity);
ConnectParity ConnectParityOf(DriveParity parity);
