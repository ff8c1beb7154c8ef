/*
 * Maps a display item number to its name, register, scale and formats through one constant table.
 * The lookups go through DisplayItemAt, which holds the range check, so a bad number ends as an
 * empty name or -1 and does not index past the table.
 */
#include "DisplayItems.h"

#include "DriveRegisters.h"
#include "ResourceSet.h"
#include "StringIds.h"

namespace {
// Items 9 to 11 follow item 8 although their registers lie between and after the others.
constexpr DisplayItem kItems[kDisplayItemCount] = {
    {IDS_NO_DISPLAY, 0, 0.0, "", "%.1f"},
    {IDS_SET_FREQUENCY, 0x2523, 0.01, "%.2f Hz", "%.2f"},
    {IDS_OUTPUT_FREQUENCY, 0x2524, 0.01, "%.2f Hz", "%.2f"},
    {IDS_OUTPUT_VOLTAGE, 0x2525, 0.1, "%.1f V", "%.1f"},
    {IDS_DC_VOLTAGE, 0x2526, 1.0, "%d V", "%.0f"},
    {IDS_OUTPUT_CURRENT, 0x2527, 0.1, "%.1f A", "%.1f"},
    {IDS_PID_FEEDBACK, 0x252A, 1.0, "%d %%", "%.0f"},
    {IDS_PID_INPUT, 0x252B, 0.1, "%.1f %%", "%.1f"},
    {IDS_AVI_INPUT, 0x252C, 0.01, "%.2f V", "%.2f"},
    {IDS_OUTPUT_POWER, 0x2529, 0.1, "%.1f Kw", "%.1f"},
    {IDS_TEMPERATURE_2, 0x2531, 0.1, "%.1f Degree C", "%.1f"},
    {IDS_LOAD_RATE, 0x2532, 1.0, "%d %%", "%.0f"},
};
} // namespace

const DisplayItem* DisplayItemAt(int item)
{
    return item >= 0 && item < kDisplayItemCount ? &kItems[item] : nullptr;
}

QString DisplayItemName(int item)
{
    const DisplayItem* entry = DisplayItemAt(item);
    return entry ? LoadString(entry->nameId) : QString();
}

// Compares with the names the string table gives now, so a name kept from another string table may
// not be found.
int DisplayItemByName(const QString& name)
{
    for (int item = 0; item < kDisplayItemCount; ++item)
        if (DisplayItemName(item) == name)
            return item;
    return -1;
}

int MonitorBlockIndex(int item)
{
    const DisplayItem* entry = DisplayItemAt(item);
    // Item 9 has register 0x2529, so its index is 0x2529 - 0x2523 = 6, although item 8 has index
    // 9.
    return entry && entry->reg ? entry->reg - REG_MONITOR_BLOCK : -1;
}
