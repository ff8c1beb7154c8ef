#pragma once
// The two menus and the accelerators of the main frame, as tables of command ids and string
// numbers. Menu 128 is shown while no project is open, menu 129 while one is.
#include <QKeySequence>
#include <vector>

struct MenuItemDef {
    unsigned id;                     // command id; 0 for a separator or a sub-menu
    unsigned text;                   // string number of the item text (0 for a separator)
    std::vector<MenuItemDef> popup;  // the items of a sub-menu
};

constexpr int kMenuNoProject = 128;
constexpr int kMenuProject = 129;

// The top-level menus of menu 128 or 129, each a sub-menu item.
const std::vector<MenuItemDef>& MenuResource(int menuId);

struct AcceleratorDef {
    QKeySequence keys;
    unsigned id;
};

// Accelerator table 128.
const std::vector<AcceleratorDef>& Accelerators();

// Toolbar 128: command ids in button order, 0 for a separator.
const std::vector<unsigned>& ToolbarButtons();

// The tooltip of a command: the text after the line feed of its prompt string; empty without one.
QString CommandTip(unsigned id);
