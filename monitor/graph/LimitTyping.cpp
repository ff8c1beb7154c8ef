/*
 * Holds the text rules for number edits: one function decides what an edit keeps after a
 * keystroke, the other turns a finished text into a number.
 */
#include "LimitTyping.h"

#include "AsciiDigits.h"
#include "CNumber.h"

#include <cerrno>
#include <cstdlib>

QString LimitTextAfterTyping(const QString& accepted, const QString& typed)
{
    for (QChar c : typed)
        if (!IsAsciiDigit(c) && c != QLatin1Char('.'))
            return accepted;
    // 65535 passes, 65535.1 brings back the accepted text.
    if (CAtof(typed) > 65535.0)
        return accepted;
    const qsizetype point = typed.indexOf(QLatin1Char('.'));
    // "12.345" has three characters after its point and becomes "12.34". An empty text passes all
    // the rules, so the edit can be cleared.
    if (point >= 0 && typed.size() - point - 1 > 2)
        return typed.left(typed.size() - 1);
    return typed;
}

bool ParseWholeNumber(const QString& text, long* value)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+')))
        ++i;
    // Catches the empty text and a sign alone.
    if (i == trimmed.size())
        return false;
    for (; i < trimmed.size(); ++i)
        if (!IsAsciiDigit(trimmed[i]))
            return false;
    // strtol reports overflow through errno but never clears it, so an old ERANGE would reject a
    // good number. The caller's value is written only on success.
    errno = 0;
    const long parsed = std::strtol(trimmed.toLatin1().constData(), nullptr, 10);
    if (errno == ERANGE)
        return false;
    *value = parsed;
    return true;
}
