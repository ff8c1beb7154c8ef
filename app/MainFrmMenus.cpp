// The main frame's menus, toolbar states and accelerators.
#include "MainFrm.h"

#include "ColorToolBar.h"
#include "CommandIds.h"
#include "ParamToolApp.h"
#include "RecentFileList.h"
#include "ResourceSet.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
constexpr const char* kCommandProperty = "commandId";

// Separators and sub-menu actions are not given the property, so they read as 0, which UpdateMenu
// skips.
unsigned CommandOf(const QAction* action)
{
    return action->property(kCommandProperty).toUInt();
}

// A check mark only on a checked item, and no empty box on the others.
void ApplyState(QAction* action, const CCmdUI& ui)
{
    action->setEnabled(ui.m_bEnabled);
    action->setCheckable(ui.m_nCheck != 0);
    action->setChecked(ui.m_nCheck != 0);
}

// Relies on the recent-file ids being consecutive.
bool IsRecentEntry(unsigned id)
{
    return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE8;
}
} // namespace

QAction* CMainFrame::MakeCommandAction(unsigned id, const QString& text, QObject* owner)
{
    auto* action = new QAction(text, owner);
    action->setProperty(kCommandProperty, id);
    // NoRole keeps macOS from moving items such as About or Exit into the application menu by
    // their text.
    action->setMenuRole(QAction::NoRole);
    connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id); });
    return action;
}

void CMainFrame::FillMenu(QMenu* menu, const std::vector<MenuItemDef>& items)
{
    for (const MenuItemDef& item : items) {
        // Sub-menus also carry id 0, so popup must be tested before the separator case.
        if (!item.popup.empty()) {
            QMenu* sub = menu->addMenu(LoadString(item.text));
            FillMenu(sub, item.popup);
        } else if (item.id == 0) {
            menu->addSeparator();
        } else {
            menu->addAction(MakeCommandAction(item.id, LoadString(item.text), menu));
        }
    }
}

// Builds both menu sets once, owned by the frame; ShowMenu just swaps which set the bar holds.
// Only top-level menus are connected to aboutToShow, since UpdateMenu reaches their sub-menus by
// recursion.
void CMainFrame::CreateMenus()
{
    for (int which = 0; which < 2; ++which) {
        for (const MenuItemDef& top : MenuResource(which == 0 ? kMenuNoProject : kMenuProject)) {
            auto* menu = new QMenu(LoadString(top.text), this);
            FillMenu(menu, top.popup);
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
            m_menus[static_cast<size_t>(which)].push_back(menu);
        }
    }
}

void CMainFrame::CreateAccelerators()
{
    for (const AcceleratorDef& accelerator : Accelerators()) {
        QAction* action = MakeCommandAction(accelerator.id, QString(), this);
        action->setShortcut(accelerator.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut fires only once its action belongs to a widget; these actions sit in no menu.
        addAction(action);
    }
}

void CMainFrame::ShowMenu(int menuId)
{
    if (m_currentMenu == menuId)
        return;
    m_currentMenu = menuId;
    QMenuBar* bar = menuBar();
    // clear() takes the menus off the bar without deleting them, so they can be added again later.
    bar->clear();
    for (QMenu* menu : m_menus[menuId == kMenuProject ? 1 : 0])
        bar->addMenu(menu);
}

QList<QMenu*> CMainFrame::Menus() const
{
    const auto& menus = m_menus[m_currentMenu == kMenuProject ? 1 : 0];
    return QList<QMenu*>(menus.begin(), menus.end());
}

// Swaps the recent-file entries in this menu for fresh ones from the project list. A menu without
// such an entry is left as it is.
void CMainFrame::UpdateRecentEntries(QMenu* menu)
{
    const CParamToolApp* app = TheApp();
    const CRecentFileList* list = app ? app->ProjectRecentList() : nullptr;
    QAction* first = nullptr;
    QList<QAction*> old;
    for (QAction* action : menu->actions()) {
        if (IsRecentEntry(CommandOf(action))) {
            if (!first)
                first = action;
            old << action;
        }
    }
    if (!first || !list)
        return;

    const int menuId = m_currentMenu;
    QList<QAction*> entries;
    // Stops at the first empty slot. Entry i gets ID_FILE_MRU_FILE1 + i, so the third file runs
    // ID_FILE_MRU_FILE1 + 2.
    for (int i = 0; i < list->GetSize() && !(*list)[i].isEmpty(); ++i)
        entries << MakeCommandAction(ID_FILE_MRU_FILE1 + static_cast<unsigned>(i), list->MenuText(i), menu);
    // An empty list still gets one placeholder with the first recent id. Without it the next call
    // would find no position to insert at.
    if (entries.isEmpty()) {
        const unsigned text = menuId == kMenuProject ? 12911 : 12803;
        entries << MakeCommandAction(ID_FILE_MRU_FILE1, LoadString(text), menu);
    }
    // Insertion comes before removal because first marks the position. deleteLater() spares an
    // action whose own signal is still being delivered.
    menu->insertActions(first, entries);
    for (QAction* action : old) {
        menu->removeAction(action);
        action->deleteLater();
    }
}

void CMainFrame::UpdateMenu(QMenu* menu)
{
    // Recent entries are replaced first so that the loop below also sets the state of the fresh
    // actions.
    UpdateRecentEntries(menu);
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            UpdateMenu(sub);
            continue;
        }
        const unsigned id = CommandOf(action);
        if (id == 0)
            continue;
        const CCmdUI ui = UpdateCommand(id);
        ApplyState(action, ui);
    }
}

void CMainFrame::UpdateCommandUI()
{
    for (QAction* action : m_toolbarActions) {
        const CCmdUI ui = UpdateCommand(CommandOf(action));
        ApplyState(action, ui);
    }
}

void CMainFrame::UpdateMenus()
{
    for (QMenu* menu : Menus())
        UpdateMenu(menu);
}
