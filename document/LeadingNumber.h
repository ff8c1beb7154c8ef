#pragma once
// The leading decimal number of a text, read as C's atoi reads it whatever the locale: blanks are
// skipped, one sign is taken, reading stops at the first non-digit, no digits give 0. Values
// beyond int are clamped instead of overflowing.
#include "AsciiDigits.h"

#include <QStringView>
#include <climits>

inline int LeadingInt(QStringView text)
{
    qsizetype i = 0;
    const auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
    };
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        if (value <= INT_MAX)
            value = value * 10 + (text[i].unicode() - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
