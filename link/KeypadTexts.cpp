/*
 * Turns raw register values into keypad texts using the formats and scales of the display items,
 * and picks an item's register out of a monitor-block reply.
 */
#include "KeypadTexts.h"

#include "DisplayItems.h"

namespace {
QString Format(const char* format, const DisplayItem& item, quint16 raw)
{
    // An integer format needs an int argument; passing the scaled double to "%d" would be
    // undefined.
    if (item.scale == 1.0)
        return QString::asprintf(format, int(raw));
    return QString::asprintf(format, raw * item.scale);
}
} // namespace

QString KeypadLineText(int item, quint16 raw)
{
    const DisplayItem* entry = DisplayItemAt(item);
    return entry && entry->reg ? Format(entry->lineFormat, *entry, raw) : QString();
}

QString KeypadDisplayText(int item, quint16 raw)
{
    const DisplayItem* entry = DisplayItemAt(item);
    if (!entry || !entry->reg)
        return QString();
    // The number part of the line format: "%.2f Hz" gives "%.2f".
    const QByteArray line(entry->lineFormat);
    return Format(line.left(line.indexOf(' ')).constData(), *entry, raw);
}

quint16 MonitorBlockRegister(const quint8* reply, int item)
{
    const int index = MonitorBlockIndex(item);
    // Registers start at byte 3, high byte first: index 2 uses bytes 7 and 8, and 0x13, 0x88 gives
    // 5000.
    return index < 0 ? 0 : quint16(reply[3 + 2 * index] * 256 + reply[4 + 2 * index]);
}
