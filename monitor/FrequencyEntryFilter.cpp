/*
 * Checks the whole text after a change and falls back to the last accepted text when it is
 * refused.
 */
#include "FrequencyEntryFilter.h"

#include "AsciiDigits.h"
#include "MonitorRequests.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {
bool EntryAccepts(const QString& text, double maximum)
{
    if (text.isEmpty())
        return true;
    if (text.startsWith(QLatin1Char('.')) || text.count(QLatin1Char('.')) > 1)
        return false;
    for (QChar c : text)
        if (!IsAsciiDigit(c) && c != QLatin1Char('.'))
            return false;
    return LeadingDouble(text) <= maximum;
}
} // namespace

void FilterFrequencyEntry(QLineEdit* entry, QString& accepted, double maximum)
{
    QString text = entry->text();
    if (!EntryAccepts(text, maximum)) {
        text = accepted;
    } else {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // Counts the characters after the point: "12.345" has three and becomes "12.34".
        if (point >= 0 && text.size() - point - 1 > 2)
            text.chop(1);
    }
    accepted = text;
    if (text != entry->text()) {
        // Without the blocker, setText would emit textChanged and run the filter again from inside
        // itself.
        const QSignalBlocker quiet(entry);
        entry->setText(text);
    }
}
