/*
 * Judges password texts and converts them to 16-bit numbers. PasswordValue checks nothing itself:
 * 65536 would be cut to 0, so a text has to pass PasswordTextProblem first.
 */
#include "PasswordChecks.h"

#include "AsciiDigits.h"
#include "LeadingNumber.h"
#include "StringIds.h"

namespace {
constexpr int kHighestPassword = 65535;
} // namespace

unsigned PasswordTextProblem(const QString& text)
{
    // Only the leading number is compared, so "12ab" gets past this test and is refused by the
    // loop.
    if (LeadingInt(text) > kHighestPassword)
        return IDS_BEYOND_RANGE;
    for (const QChar c : text) {
        if (!IsAsciiDigit(c))
            return IDS_PASSWORD_NOT_DECIMAL;
    }
    return 0;
}

unsigned NewPasswordProblem(const QString& password, const QString& repeat)
{
    if (password != repeat)
        return IDS_REPEAT_NOT_SAME;
    return PasswordTextProblem(password);
}

quint16 PasswordValue(const QString& text)
{
    return quint16(LeadingInt(text));
}
