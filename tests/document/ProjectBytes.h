#pragma once
// Project file bytes put together by hand from the file's layout, for golden and hostile files.
#include <QByteArray>
#include <cstdint>

inline QByteArray I32(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
}

inline QByteArray Txt(const QByteArray& bytes)
{
    return I32(static_cast<int32_t>(bytes.size())) + bytes;
}

// Version, model 1205 and its name.
inline QByteArray Head(int32_t version = 2)
{
    return I32(version) + I32(1205) + Txt("K740-2P5-Hxx");
}

// One group of two entries, a placeholder and a parameter, in both blocks.
inline QByteArray Blocks()
{
    return I32(1) + I32(2) + I32(0) + I32(1) + I32(1) + I32(2) + Txt("0") + Txt("7.5");
}

inline QByteArray Graph()
{
    QByteArray b = I32(3) + Txt("Out freq") + Txt("50.00") + Txt("0.00");
    for (int i = 0; i < 3; ++i)
        b += I32(0) + Txt("No display") + Txt("10.00") + Txt("0.00");
    return b;
}

inline QByteArray Tail()
{
    return I32(1) + Txt("Parameter Setting List") + Txt("Tom") + Txt("QA");
}
