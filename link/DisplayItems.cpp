#include "DisplayItems.h"

#include "DriveRegisters.h"
#include "ResourceSet.h"

namespace {
// Items 9 to 11 follow item 8 although their registers lie between and after the others.
constexpr DisplayItem kItems[kDisplayItemCount] = {
    {61491, 0, 0.0, "", "%.1f"},
    {61492, 0x2523, 0.01, "%.2f Hz", "%.2f"},
    {61493, 0x2524, 0.01, "%.2f Hz", "%.2f"},
    {61494, 0x2525, 0.1, "%.1f V", "%.1f"},
    {61495, 0x2526, 1.0, "%d V", "%.0f"},
    {61496, 0x2527, 0.1, "%.1f A", "%.1f"},
    {61498, 0x252A, 1.0, "%d %%", "%.0f"},
    {61499, 0x252B, 0.1, "%.1f %%", "%.1f"},
    {61500, 0x252C, 0.01, "%.2f V", "%.2f"},
    {61639, 0x2529, 0.1, "%.1f Kw", "%.1f"},
    {61638, 0x2531, 0.1, "%.1f Degree C", "%.1f"},
    {61640, 0x2532, 1.0, "%d %%", "%.0f"},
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
    return entry && entry->reg ? entry->reg - REG_MONITOR_BLOCK : -1;
}
