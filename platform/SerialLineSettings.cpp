/*
 * Checks the arguments of an open and works out line times, for the timeouts and frame gaps of a
 * serial link.
 */
#include "SerialLineSettings.h"

#include <cmath>

namespace {
constexpr quint32 kRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
}

// Writes to out only when every argument passes. Stop bits arrive as a float, so 1.005 counts as 1
// while 1.5 is refused.
bool SerialLineSettings::FromArguments(quint32 baud, quint8 dataBits, quint8 parity, float stopBits,
                                       SerialLineSettings* out)
{
    bool rateKnown = false;
    for (quint32 rate : kRates)
        rateKnown = rateKnown || rate == baud;
    const bool oneStop = std::fabs(stopBits - 1.0f) < 0.01f;
    const bool twoStops = std::fabs(stopBits - 2.0f) < 0.01f;
    if (!rateKnown || (dataBits != 7 && dataBits != 8) || parity > ParityEven || !(oneStop || twoStops))
        return false;
    out->baud = baud;
    out->dataBits = dataBits;
    out->parity = parity;
    out->stopBits = twoStops ? 2 : 1;
    return true;
}

int SerialLineSettings::BitsPerCharacter() const
{
    return 1 + dataBits + (parity == ParityNone ? 0 : 1) + stopBits;
}

quint32 SerialLineSettings::WireTimeMs(quint32 characters) const
{
    // The baud must not be 0. Eight characters of 10 bits at 19200 baud take 4.17 ms, given as 5.
    const quint64 bits = quint64(characters) * quint64(BitsPerCharacter()) * 1000u;
    return quint32((bits + baud - 1) / baud);
}

quint32 SerialLineSettings::FrameGapUs() const
{
    // Seven characters over twice the baud make 3.5 in whole numbers: 1823 microseconds at 19200
    // baud and 10 bits.
    const quint64 bits = quint64(7) * quint64(BitsPerCharacter()) * 1000000u;
    return quint32((bits + 2 * quint64(baud) - 1) / (2 * quint64(baud)));
}
