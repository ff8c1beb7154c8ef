// The parameter list of the view: which rows it shows, their texts, the refresh of value cells and
// the double-click that opens a parameter's group.
#include "M380View.h"

#include "CommandHooks.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "ParamListCtrl.h"
#include "ParamListRows.h"

#include <QDialog>

namespace {
constexpr int kNameColumn = 1;
constexpr int kDefaultColumn = 2;
constexpr int kSetValueColumn = 3;

const QString kHeaderIndent = QStringLiteral("  ");
const QString kNameIndent = QStringLiteral("    ");
const QString kValueIndent = QStringLiteral("  ");

// Switches the list's painting off while it is rebuilt.
class RedrawOff {
public:
    // Sets the switch back on without looking at its earlier state, so two guards on the same
    // widget must not be nested: the inner one would turn painting on while the outer one still
    // rebuilds.
    explicit RedrawOff(QWidget* widget)
        : m_widget(widget)
    {
        m_widget->setUpdatesEnabled(false);
    }
    // Runs on each way out of the scope. Qt also schedules a repaint when updates are enabled
    // again, so the new rows show without a further call.
    ~RedrawOff() { m_widget->setUpdatesEnabled(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    QWidget* m_widget;
};
} // namespace

// The list is filled first, since row 0 does not exist to be selected before that.
void CM380View::OnInitialUpdate()
{
    FillList();
    m_pParamList->setFocus();
    m_pParamList->SelectRow(0);
}

void CM380View::FillList()
{
    CMainFrame* frame = MainFrame();
    if (!frame)
        return;
    const RedrawOff redrawOff(m_pParamList);
    m_pParamList->DeleteAllRows();
    // Display mode 0 overrides whatever group was chosen. The choice is written to the shared
    // frame state because RefreshGroup and OnLButtonDblClk work out their rows from m_currentGroup
    // too.
    if (frame->m_displayMode == 0)
        frame->m_currentGroup = kSimpleGroup;
    for (int group : ShownGroups(*m_pDocument, frame->m_currentGroup))
        AppendGroupRows(group);
}

// Lists one group without changing m_currentGroup, by which rows are later mapped back to
// parameters. A negative group leaves the list empty.
void CM380View::FillListGroup(int group)
{
    const RedrawOff redrawOff(m_pParamList);
    m_pParamList->DeleteAllRows();
    if (group >= 0)
        AppendGroupRows(group);
}

void CM380View::AppendGroupRows(int group)
{
    if (group < 0 || group >= static_cast<int>(m_pDocument->m_groups.size()))
        return;
    const ParamGroup& records = m_pDocument->m_groups[static_cast<size_t>(group)];
    // Inserting at rowCount() appends. A group with three listed numbers, put into an empty list,
    // takes row 0 for its header and rows 1 to 3 for its parameters.
    int row = m_pParamList->InsertRow(m_pParamList->rowCount(), QString());
    m_pParamList->SetCellText(row, kNameColumn, kHeaderIndent + records.name);
    for (int number : ListedNumbers(*m_pDocument, group)) {
        const ParamEntry& entry = records.entries[static_cast<size_t>(number)];
        row = m_pParamList->InsertRow(m_pParamList->rowCount(), QString());
        m_pParamList->SetCellText(row, kNameColumn, kNameIndent + entry.codeAndName);
        m_pParamList->SetCellText(row, kDefaultColumn, kValueIndent + entry.defaultValue);
        m_pParamList->SetCellText(row, kSetValueColumn, kValueIndent + entry.setValue);
    }
}

void CM380View::RefreshGroupValues(int group)
{
    RefreshGroup(group, false);
}

void CM380View::RefreshGroupCells(int group)
{
    RefreshGroup(group, true);
}

// Rewrites cells in place and adds no rows. It counts on AppendGroupRows having laid the group out
// from the same ListedNumbers: with the header on row 10, the third listed number is on row 13.
void CM380View::RefreshGroup(int group, bool withDefaults)
{
    const CMainFrame* frame = MainFrame();
    if (!frame)
        return;
    const int header = HeaderRow(*m_pDocument, frame->m_currentGroup, group);
    // A negative row ends the refresh before the group is used as an index.
    if (header < 0)
        return;
    const ParamGroup& records = m_pDocument->m_groups[static_cast<size_t>(group)];
    int row = header;
    for (int number : ListedNumbers(*m_pDocument, group)) {
        const ParamEntry& entry = records.entries[static_cast<size_t>(number)];
        ++row;
        if (withDefaults)
            m_pParamList->SetCellText(row, kDefaultColumn, kValueIndent + entry.defaultValue);
        m_pParamList->SetCellText(row, kSetValueColumn, kValueIndent + entry.setValue);
    }
}

void CM380View::OnLButtonDblClk(const QPoint& pos)
{
    const QModelIndex hit = m_pParamList->indexAt(pos);
    if (!hit.isValid() || hit.row() == 0 || hit.column() == 0)
        return;
    const CMainFrame* frame = MainFrame();
    if (!frame)
        return;
    // The row is resolved against the group in the frame state, so the list must still be laid out
    // for that group.
    const ListRowTarget target = RowTarget(*m_pDocument, frame->m_currentGroup, hit.row());
    if (!target.IsParameter())
        return;
    if (RunGroupDialog(target.group, target.position) == QDialog::Accepted)
        m_pDocument->SetModifiedFlag(true);
}
