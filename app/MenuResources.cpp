/*
 * Supplies the main frame's menus, shortcuts, toolbar order and tooltips as plain data. Small
 * helpers build the menu entries, and CMainFrame::FillMenu tells their kinds apart by shape: a
 * non-empty popup is a sub-menu, otherwise id 0 is a separator and any other id a command. The
 * tables are function-local statics, built on the first call, so the returned references stay
 * valid until the program ends. Menu texts are string numbers here and become words when the frame
 * builds its menus.
 */
#include "MenuResources.h"

#include "CommandIds.h"
#include "ResourceSet.h"
#include "StringIds.h"

namespace {
MenuItemDef Item(unsigned id, unsigned text)
{
    return MenuItemDef{id, text, {}};
}

MenuItemDef Separator()
{
    return MenuItemDef{0, 0, {}};
}

// items must not be empty, or the entry would be taken for a separator.
MenuItemDef Popup(unsigned text, std::vector<MenuItemDef> items)
{
    return MenuItemDef{0, text, std::move(items)};
}

// Menu texts are numbered 12800.. (menu 128) and 12900.. (menu 129); the Edit menu shares the
// group names of the project tree (IDS_FIRST_GROUP_TEXT..IDS_GROUP_13_MAINTENANCE, IDS_SIMPLE_GROUP_TEXT).
std::vector<MenuItemDef> Menu128()
{
    // The ID_FILE_MRU_FILE1 entry marks where CMainFrame::UpdateRecentEntries puts the recent
    // projects; without it the menu would show none.
    return {
        Popup(12800, {Item(ID_FILE_NEW, 12801), Item(ID_FILE_OPEN, 12802), Item(ID_FILE_MRU_FILE1, 12803),
                      Item(ID_APP_EXIT, 12804)}),
        Popup(12805, {Item(ID_INV_CONNECT, 12806), Item(ID_INV_READ, 12807), Item(ID_INV_STATUS, 12808),
                      Item(ID_INV_CONTROL, 12809), Item(ID_INV_GRAPH_WATCH, 12810), Item(ID_INV_KEYPAD, 12811)}),
        Popup(12812, {Item(ID_HELP_CONTENTS, 12813), Item(ID_APP_ABOUT, 12814)}),
    };
}

std::vector<MenuItemDef> Menu129()
{
    std::vector<MenuItemDef> groups;
    // The group names must be numbered without gaps: g = 13 takes IDS_FIRST_GROUP_TEXT + 13. The
    // simple group's name is not computed this way, so it is added separately.
    for (int g = 0; g < 14; ++g)
        groups.push_back(Item(GroupCommandId(g), IDS_FIRST_GROUP_TEXT + static_cast<unsigned>(g)));
    groups.push_back(Item(ID_SIMPLE_GROUP, IDS_SIMPLE_GROUP_TEXT));
    return {
        Popup(12900, {Item(ID_FILE_NEW, 12901), Item(ID_FILE_OPEN, 12902), Item(ID_FILE_SAVE, 12903),
                      Item(ID_FILE_SAVE_AS, 12904), Separator(), Item(ID_FILE_PRINT, 12905),
                      Item(ID_FILE_PRINT_PREVIEW, 12906), Item(ID_FILE_PRINT_SETUP, 12907), Item(ID_PRINT_TITLE, 12908),
                      Separator(), Item(ID_IMPORT_PARAMETERS, 12909), Item(ID_EXPORT_PARAMETERS, 12910), Separator(),
                      Item(ID_FILE_MRU_FILE1, 12911), Separator(), Item(ID_APP_EXIT, 12912)}),
        Popup(12913, groups),
        Popup(12930, {Item(ID_INV_CONNECT, 12931), Item(ID_INV_READ, 12932), Item(ID_INV_WRITE, 12933),
                      Item(ID_INV_COMPARE, 12934), Separator(), Item(ID_INV_STATUS, 12935),
                      Item(ID_INV_CONTROL, 12936), Item(ID_INV_GRAPH_WATCH, 12937), Item(ID_INV_KEYPAD, 12938),
                      Item(ID_AUTO_REFRESH, 12939), Separator(),
                      Popup(12940, {Item(ID_PASSWORD_SET, 12941), Item(ID_PASSWORD_CLEAR, 12942)}),
                      Item(ID_COMM_PARAMETERS, 12943)}),
        Popup(12944, {Item(ID_VIEW_TOOLBAR, 12945), Item(ID_VIEW_STATUS_BAR, 12946),
                      Item(ID_VIEW_PROJECT_WINDOW, 12947), Item(ID_PARAMETER_SELECT, 12948)}),
        Popup(12949, {Item(ID_HELP_CONTENTS, 12950), Item(ID_APP_ABOUT, 12951)}),
    };
}
} // namespace

const std::vector<MenuItemDef>& MenuResource(int menuId)
{
    static const std::vector<MenuItemDef> noProject = Menu128();
    static const std::vector<MenuItemDef> project = Menu129();
    // Any number other than kMenuProject gives the menu for no open project.
    return menuId == kMenuProject ? project : noProject;
}

const std::vector<AcceleratorDef>& Accelerators()
{
    // A command with two key combinations has two rows, and each row becomes its own action. The
    // undo, clipboard and pane commands appear in neither menu table nor in the toolbar table.
    static const std::vector<AcceleratorDef> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE},
        {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE},
    };
    return table;
}

const std::vector<unsigned>& ToolbarButtons()
{
    static const std::vector<unsigned> buttons = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, 0,
        ID_INV_CONNECT, ID_INV_READ, ID_INV_WRITE, ID_INV_COMPARE, 0,
        ID_INV_GRAPH_WATCH, ID_INV_KEYPAD, ID_INV_CONTROL, ID_INV_STATUS, 0,
        ID_PARAMETER_SELECT, ID_APP_ABOUT,
    };
    return buttons;
}

QString CommandTip(unsigned id)
{
    const QString prompt = LoadString(id);
    // The first line feed divides the string: "Open a project\nOpen" gives "Open". Further line
    // feeds stay in the tip.
    const int cut = prompt.indexOf(QLatin1Char('\n'));
    return cut < 0 ? QString() : prompt.mid(cut + 1);
}
