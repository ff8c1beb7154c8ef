#include "MainFrm.h"

#include "ResourceSet.h"

#include <QLabel>
#include <QResizeEvent>
#include <QStatusBar>

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    SetFrameState(this);
    setWindowTitle(LoadString(128));
    CreateStatusBar();
}

CMainFrame::~CMainFrame()
{
    SetFrameState(nullptr);
}

std::array<int, CFrameState::kPaneCount> CMainFrame::PaneWidths(int w)
{
    return {static_cast<int>(w * 0.21428571428571427), w / 7, 2 * w / 7, w / 7, w / 14};
}

QLabel* CMainFrame::StatusPaneLabel(int pane) const
{
    return pane >= 0 && pane < kPaneCount ? m_paneLabels[static_cast<size_t>(pane)] : nullptr;
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < kPaneCount; ++i) {
        auto* label = new QLabel(PaneText(i), bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setObjectName(QStringLiteral("statusPane%1").arg(i));
        bar->addWidget(label);
        m_paneLabels[static_cast<size_t>(i)] = label;
    }
    LayOutStatusPanes();
}

void CMainFrame::LayOutStatusPanes()
{
    const std::array<int, kPaneCount> widths = PaneWidths(width());
    for (int i = 0; i < kPaneCount; ++i)
        m_paneLabels[static_cast<size_t>(i)]->setFixedWidth(widths[static_cast<size_t>(i)]);
}

void CMainFrame::OnStatusPaneChanged(int pane)
{
    if (pane >= 0 && pane < kPaneCount && m_paneLabels[static_cast<size_t>(pane)])
        m_paneLabels[static_cast<size_t>(pane)]->setText(PaneText(pane));
    statusBar()->update();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayOutStatusPanes();
}

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(FrameState());
}
