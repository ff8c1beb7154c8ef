#pragma once
// Line settings of a serial link: the characters' framing and the rate, as the link is opened.
#include <QtGlobal>

struct SerialLineSettings {
    enum Parity { ParityNone = 0, ParityOdd = 1, ParityEven = 2 };

    quint32 baud = 19200;
    int dataBits = 8;
    int parity = ParityNone;
    int stopBits = 1;

    // Takes the arguments of an open: data bits 7 or 8, parity 0 none / 1 odd / 2 even, stop bits
    // 1 or 2, and a standard rate from 1200 to 115200. False for anything else.
    static bool FromArguments(quint32 baud, quint8 dataBits, quint8 parity, float stopBits,
                              SerialLineSettings* out);

    // Bits on the wire per character: start, data, parity and stop bits.
    int BitsPerCharacter() const;
    // Milliseconds that the given number of characters take on the wire, rounded up.
    quint32 WireTimeMs(quint32 characters) const;
    // Silence that must separate two RTU frames: 3.5 characters, rounded up to a microsecond.
    quint32 FrameGapUs() const;
};
