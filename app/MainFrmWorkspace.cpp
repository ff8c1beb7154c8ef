// The main frame's project window (bar, tab strip and project tree), the tree's clicks and the
// change marks that the parameter list draws.
#include "MainFrm.h"
#include "StringIds.h"

#include "CJTreeCtrl.h"
#include "ChildFrm.h"
#include "CoolBar.h"
#include "CoolTabCtrl.h"
#include "M380Doc.h"
#include "M380View.h"
#include "ParamListCtrl.h"
#include "ParamListRows.h"
#include "ResourceSet.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

namespace {
constexpr int kRootData = 0;
constexpr int kParameterData = 2000;
// Group g is stored as 2002 + 2 * g, so group 3 is 2008. OnTreeClicked reverses this, and
// kSimpleGroupData comes out as (2030 - 2002) / 2 = 14 by the same formula.
constexpr int kFirstGroupData = 2002;
constexpr int kSimpleGroupData = 2030;
// Room beside a label for the item's own margins and the tab strip's border.
constexpr int kLabelMargin = 16;

// Width that shows every label of the tree whole, in the tree's font on this system.
int TreeWidthForLabels(const QTreeWidget& tree)
{
    const QFontMetrics metrics(tree.font());
    int widest = std::max(metrics.horizontalAdvance(LoadString(IDS_PROJECT)), metrics.horizontalAdvance(LoadString(IDS_PARAMETER)));
    widest = std::max(widest, metrics.horizontalAdvance(LoadString(IDS_SIMPLE_GROUP_TEXT)));
    for (int g = 0; g < kSimpleGroup; ++g)
        widest = std::max(widest, metrics.horizontalAdvance(LoadString(IDS_FIRST_GROUP_TEXT + static_cast<unsigned>(g))));
    // Group labels sit two levels down, below a decorated root.
    return widest + 3 * tree.indentation() + 2 * tree.frameWidth()
           + tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kLabelMargin;
}
} // namespace

// Nests the tree in the tab control and the tab control in the dock bar. The dock is resized after
// that because the width is measured in the tree's own font.
void CMainFrame::CreateProjectBar()
{
    m_wndProjectBar = new CCoolBar(this);
    m_wndProjectBar->Create(LoadString(IDS_DOCK_WINDOWS), this, QSize(120, 260), true, 123);
    m_wndTabCtrl = new CCoolTabCtrl;
    m_wndTabCtrl->Create(CCoolTabCtrl::TabsBottom, QRect(0, 0, 100, 100), m_wndProjectBar, 125);
    m_wndProjectBar->setWidget(m_wndTabCtrl);
    m_wndTree = new CCJTreeCtrl(m_wndTabCtrl);
    m_wndTree->setObjectName(QStringLiteral("projectTree"));
    m_wndTabCtrl->AddItem(m_wndTree, LoadString(IDS_PROJECT));
    m_wndTabCtrl->UpdateTabs();
    resizeDocks({m_wndProjectBar}, {TreeWidthForLabels(*m_wndTree)}, Qt::Horizontal);
    connect(m_wndTree, &CCJTreeCtrl::Clicked, this, [this] { OnTreeClicked(); });
}

// Display mode 0 shows the one simple group and any other mode the numbered groups, so the tree
// has to be rebuilt when the mode changes. Neither m_currentGroup nor the parameter list is
// touched here.
void CMainFrame::BuildProjectTree()
{
    m_wndTree->clear();
    QTreeWidgetItem* root = m_wndTree->InsertItem(LoadString(IDS_PROJECT), kRootData);
    QTreeWidgetItem* parameters = m_wndTree->InsertItem(LoadString(IDS_PARAMETER), kParameterData, root);
    if (m_displayMode != 0) {
        for (int g = 0; g < kSimpleGroup; ++g)
            m_wndTree->InsertItem(LoadString(IDS_FIRST_GROUP_TEXT + static_cast<unsigned>(g)), kFirstGroupData + 2 * g, parameters);
    } else {
        m_wndTree->InsertItem(LoadString(IDS_SIMPLE_GROUP_TEXT), kSimpleGroupData, parameters);
    }
    root->setExpanded(true);
    parameters->setExpanded(true);
}

// Turns a click into a refill of the parameter list. Clicking the entry already shown returns
// early, which keeps the list's selection.
void CMainFrame::OnTreeClicked()
{
    CM380View* view = GetActiveView();
    if (!view)
        return;
    const int data = CCJTreeCtrl::ItemData(m_wndTree->currentItem());
    if (!m_wndTree->currentItem() || data == kRootData)
        return;
    if (data == kParameterData) {
        if (m_currentGroup == -1)
            return;
        // -1 stands for the parameter node rather than one group. It is set before the refill
        // because GetRowChangeMark maps rows through m_currentGroup while the list paints.
        m_currentGroup = -1;
        view->FillList();
    } else {
        const int group = (data - kFirstGroupData) / 2;
        if (group == m_currentGroup)
            return;
        m_currentGroup = group;
        view->FillListGroup(group);
    }
    // The list's delegate draws the highlight only while the list has the focus. SelectRow(0) does
    // nothing on an empty list.
    view->m_pParamList->setFocus();
    view->m_pParamList->SelectRow(0);
}

// Translates a list row into a group and number through m_currentGroup, so the list must have been
// filled for that same group. Rows that are no parameter, and a missing document, give 0.
int CMainFrame::GetRowChangeMark(int row) const
{
    const CM380Doc* document = GetActiveDocument();
    if (!document)
        return 0;
    const ListRowTarget target = RowTarget(*document, m_currentGroup, row);
    return target.IsParameter() ? document->m_changed[target.group][target.number] : 0;
}
