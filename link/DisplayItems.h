#pragma once
// The display items: the monitor values of a running drive that the keypad and the graph watch
// offer by name. Item 0 means no display; items 1 to 11 are registers of the monitor block
// (REG_MONITOR_BLOCK, 16 registers), read as unsigned 16-bit values times the item's scale.
#include <QString>
#include <QtGlobal>

constexpr int kDisplayItemCount = 12;
constexpr int kNoDisplayItem = 0;

struct DisplayItem {
    unsigned nameId;         // string id of the item's name
    quint16 reg;             // register in the monitor block; 0 for item 0
    double scale;            // item units per register unit; 0 for item 0
    const char* lineFormat;  // keypad line text ("%.2f Hz"; "%d ..." for items of scale 1)
    const char* graphFormat; // graph value text of the value ("%.2f", "%.1f", "%.0f")
};

// Items 0 to 11 in item order; nullptr outside.
const DisplayItem* DisplayItemAt(int item);
// The item's name from the string table; empty outside 0 to 11.
QString DisplayItemName(int item);
// The first item whose name equals the text exactly (letter case too); -1 when none does.
int DisplayItemByName(const QString& name);
// Position of the item's register in a monitor-block reply (register i of the block); -1 for item
// 0 and outside.
int MonitorBlockIndex(int item);
