/*
 * Drives two polling pages from one pair of Start and Stop buttons and can open a control panel of
 * its own. The pages report changes of their poll through PollStateChanged, and UpdatePollState
 * derives the buttons and the caption from both timers. m_stationIndex carries the station last
 * picked on either page over to the control panel. exec runs OnInitDialog itself, whereas
 * ShowOwned does not, so an opener of the modeless window must call OnInitDialog first.
 */
#include "MonitorStatusDlg.h"

#include "MonitorControlDlg.h"
#include "MonitorPlacement.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_MonitorStatusDlg.h"

#include <QSignalBlocker>

CMonitorStatusDlg::CMonitorStatusDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CMonitorStatusDlg>())
{
    m_ui->setupUi(this);
    // The pages are members although addTab makes them children of the tab control. They are
    // destroyed before the QDialog base deletes its child widgets, which takes them out of the tab
    // control and prevents a second delete.
    m_ui->tabControl->addTab(&m_statusPage, QString());
    m_ui->tabControl->addTab(&m_terminalPage, QString());
    connect(m_ui->tabControl, &QTabWidget::currentChanged, this, &CMonitorStatusDlg::OnTabChange);
    connect(m_ui->startButton, &QPushButton::clicked, this, &CMonitorStatusDlg::OnStart);
    connect(m_ui->stopButton, &QPushButton::clicked, this, &CMonitorStatusDlg::OnStop);
    connect(m_ui->showControlButton, &QPushButton::clicked, this, &CMonitorStatusDlg::OnShowControl);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &CMonitorStatusDlg::OnCancel);
    for (CMonitorPage* page : {static_cast<CMonitorPage*>(&m_statusPage), static_cast<CMonitorPage*>(&m_terminalPage)})
        connect(page, &CMonitorPage::PollStateChanged, this, &CMonitorStatusDlg::UpdatePollState);
}

CMonitorStatusDlg::~CMonitorStatusDlg()
{
    // The pages go before the tab control; their removal must not reach OnTabChange.
    disconnect(m_ui->tabControl, nullptr, this, nullptr);
    delete m_pControlDlg;
}

QWidget* CMonitorStatusDlg::Control(int id) const
{
    switch (id) {
    case IDC_STOP: return m_ui->stopButton;
    case IDC_START: return m_ui->startButton;
    case IDC_SHOW_CONTROL: return m_ui->showControlButton;
    case IDC_TAB: return m_ui->tabControl;
    default: return nullptr;
    }
}

void CMonitorStatusDlg::OnInitDialog()
{
    m_ui->tabControl->setTabText(0, LoadString(IDS_STATUS));
    m_ui->tabControl->setTabText(1, LoadString(IDS_TERMINAL));
    for (CMonitorPage* page : {static_cast<CMonitorPage*>(&m_statusPage), static_cast<CMonitorPage*>(&m_terminalPage)}) {
        // The index must be set before the page's OnInitDialog, which selects that entry and takes
        // its station.
        page->m_stationIndex = m_stationIndex;
        page->OnInitDialog();
        page->m_pParent = this;
    }
    // Selecting the first tab must not run OnTabChange, which would also move the focus; the poll
    // state is renewed explicitly below.
    const QSignalBlocker quiet(m_ui->tabControl);
    m_ui->tabControl->setCurrentIndex(0);
    UpdatePollState();
}

int CMonitorStatusDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CMonitorStatusDlg::OnTabChange(int index)
{
    CMonitorPage* shown = index == 0 ? static_cast<CMonitorPage*>(&m_statusPage) : &m_terminalPage;
    shown->SelectOwnStation();
    shown->setFocus();
    UpdatePollState();
}

void CMonitorStatusDlg::UpdatePollState()
{
    const bool statusPolls = m_statusPage.IsPolling();
    const bool terminalPolls = m_terminalPage.IsPolling();
    // The pages can differ: if a wrong function code stopped one while the other still polls, both
    // buttons are enabled, and Start then starts both pages again.
    m_ui->startButton->setEnabled(!statusPolls || !terminalPolls);
    m_ui->stopButton->setEnabled(statusPolls || terminalPolls);
    const bool shownPolls = m_ui->tabControl->currentIndex() == 1 ? terminalPolls : statusPolls;
    m_ui->pollStateLabel->setText(LoadString(shownPolls ? IDS_MONITOR_POLLING : IDS_MONITOR_STOPPED));
}

void CMonitorStatusDlg::OnStart()
{
    m_statusPage.Start();
    m_terminalPage.Start();
}

void CMonitorStatusDlg::OnStop()
{
    m_statusPage.Stop();
    m_terminalPage.Stop();
}

void CMonitorStatusDlg::OnShowControl()
{
    // The panel is created and initialised once, then reused until OnCancel deletes it; a later
    // click only renews its station index.
    if (!m_pControlDlg) {
        m_pControlDlg = new CMonitorControlDlg(this);
        m_pControlDlg->m_stationIndex = m_stationIndex;
        m_pControlDlg->OnInitDialog();
    } else {
        m_pControlDlg->m_stationIndex = m_stationIndex;
    }
    m_pControlDlg->ShowOwned(this);
}

void CMonitorStatusDlg::ShowOwned(QWidget* opener)
{
    m_ui->showControlButton->setEnabled(false);
    PlaceBeside(this, opener);
    show();
    raise();
}

void CMonitorStatusDlg::OnCancel()
{
    // The owned panel goes together with the monitor; the pointer is cleared so that neither the
    // destructor nor a later OnShowControl uses the deleted window.
    delete m_pControlDlg;
    m_pControlDlg = nullptr;
    // The base version is called by name because the override below leads back here and would
    // recurse without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they delete the control panel just as the
// Cancel button does.
void CMonitorStatusDlg::reject()
{
    OnCancel();
}

void CMonitorStatusDlg::hideEvent(QHideEvent* event)
{
    // m_bRunning is still set after a failure, so such a page gets its Stop as well. A page that
    // was never started is skipped and keeps its lamps undrawn. Showing the monitor again does not
    // resume the poll.
    for (CMonitorPage* page : {static_cast<CMonitorPage*>(&m_statusPage), static_cast<CMonitorPage*>(&m_terminalPage)})
        if (page->m_bRunning)
            page->Stop();
    QDialog::hideEvent(event);
}
