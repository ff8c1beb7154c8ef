/*
 * Turns 16-bit register values into display text and text back into register values.
 * FormatRegister lays a value out by display form. ToRegister reads whole, binary and octal digits
 * through LeadingInteger, and scaled decimals through LeadingDecimal followed by LowBits. No state
 * is kept between calls, and text that starts with no number becomes 0, not an error.
 */
#include "ValueForms.h"

#include "AsciiDigits.h"
#include "DriveTables.h"

#include <QByteArray>
#include <cmath>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading integer of the text in base 2, 8 or 10, as the standard text-to-number conversions
// read it (blanks, a sign, digits), kept modulo 2^16 so that any length gives its exact low bits.
quint16 LeadingInteger(const QByteArray& text, int base)
{
    int i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    quint16 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = text[i] - '0';
        // A digit too large for the base ends the number like any other character: "102" in base 2
        // reads as "10" and gives 2.
        if (digit < 0 || digit >= base)
            break;
        // Cutting to 16 bits at each digit keeps the low bits exact, because carries only move
        // upward: "65537" passes through 6553 and ends as 1.
        value = quint16(value * base + digit);
    }
    return negative ? quint16(-value) : value;
}

// Low 16 bits of a value cut toward zero; nothing sensible fits an infinite one, so it gives 0.
quint16 LowBits(double value)
{
    const double whole = std::trunc(value);
    if (!std::isfinite(whole))
        return 0;
    // Converting an out-of-range double to an integer is undefined, so the value is reduced first:
    // 70000 gives 4464. fmod keeps the sign, so -1 stays -1 until 65536 is added, giving 65535.
    double low = std::fmod(whole, 65536.0);
    if (low < 0)
        low += 65536.0;
    return quint16(low);
}

} // namespace

double LeadingDecimal(const QByteArray& text)
{
    int i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    const int begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const auto digitsFrom = [&text](int at) {
        int end = at;
        while (end < text.size() && IsAsciiDigit(text[end]))
            ++end;
        return end;
    };
    int end = digitsFrom(i);
    bool digits = end > i;
    if (end < text.size() && text[end] == '.') {
        const int fractionEnd = digitsFrom(end + 1);
        // Digits on either side of the point are enough, so "5." and ".5" are numbers and "."
        // alone is not.
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!digits)
        return 0.0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        int at = end + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const int exponentEnd = digitsFrom(at);
        if (exponentEnd > at)
            end = exponentEnd;
    }
    return text.mid(begin, end - begin).toDouble();
}

QString FormatRegister(DisplayForm form, quint16 value)
{
    const int v = value;
    switch (form) {
    case DisplayForm::Integer:
        return QString::asprintf("%d", v);
    case DisplayForm::Tenths:
        return QString::asprintf("%.1f", v * 0.1);
    case DisplayForm::Hundredths:
        return QString::asprintf("%.2f", v * 0.01);
    case DisplayForm::Thousandths:
        return QString::asprintf("%.3f", v * 0.001);
    case DisplayForm::Binary: {
        QString text;
        // Bits above 4 are not shown: 21 and 53 both give "10101".
        for (int bit = 4; bit >= 0; --bit)
            text += QLatin1Char((v >> bit) & 1 ? '1' : '0');
        return text;
    }
    case DisplayForm::Octal: {
        QString text;
        for (int shift = 12; shift >= 0; shift -= 3)
            text += QString::asprintf("%d", (v >> shift) & 7);
        return text;
    }
    case DisplayForm::Dashes:
        return QStringLiteral("-----");
    case DisplayForm::ModelName: {
        QString capacity;
        return ModelNameFromCode(v, capacity);
    }
    case DisplayForm::Zero5:
        return QString::asprintf("%05d", v);
    case DisplayForm::Zero4:
        return QString::asprintf("%04d", v);
    }
    return QString();
}

quint16 ToRegister(ConversionKind kind, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    switch (kind) {
    case ConversionKind::Integer:
        return LeadingInteger(bytes, 10);
    case ConversionKind::Tenths:
        return LowBits(LeadingDecimal(bytes) * 10);
    case ConversionKind::Hundredths:
        // The small addition lifts products that fall just short of a whole number: 0.29 x 100
        // comes out slightly below 29 and would be cut to 28.
        return LowBits(LeadingDecimal(bytes) * 100 + 0.0001);
    case ConversionKind::HundredthsEarly:
        // Added before scaling, the offset is worth 0.01 of a register step: 0.29995 gives 30 here
        // but 29 as Hundredths.
        return LowBits((LeadingDecimal(bytes) + 0.0001) * 100);
    case ConversionKind::BinaryDigits:
        return LeadingInteger(bytes, 2);
    case ConversionKind::OctalDigits:
        return LeadingInteger(bytes, 8);
    }
    return 0;
}
