#pragma once
// The digits a typed number may hold: 0 to 9 alone. QChar::isDigit also passes the digits of
// other scripts (the fullwidth "５" of a Chinese input method, the Arabic-Indic "٥"), which every
// conversion to a number stops at, so a field that took them would act on a number the user
// never typed.
#include <QChar>
#include <QStringView>

constexpr bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool IsAsciiDigit(QChar c)
{
    return IsAsciiDigit(c.unicode());
}

// Whether the text holds a digit of another script, for the fields that read a number as atoi
// does and would otherwise silently stop at it.
inline bool HasForeignDigit(QStringView text)
{
    for (QChar c : text)
        if (c.digitValue() >= 0 && !IsAsciiDigit(c))
            return true;
    return false;
}
