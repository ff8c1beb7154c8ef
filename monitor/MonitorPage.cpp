/*
 * Runs the poll that both monitor pages share. Start arms the timer, a tick goes through
 * timerEvent to the derived page's OnTimer, and that page hands the reply to Judge before it
 * stores anything. Start, Stop and KillPollTimer all end in PollChanged, which repaints the page
 * in its live or dimmed look and signals the dialog to renew its buttons. BindStationList must run
 * before OnInitDialog, which fills the bound list.
 */
#include "MonitorPage.h"

#include "MonitorStations.h"
#include "MonitorStatusDlg.h"

#include <QColor>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTimerEvent>

CMonitorPage::CMonitorPage(QWidget* parent)
    : QWidget(parent)
{
}

void CMonitorPage::BindStationList(QComboBox* list)
{
    m_stationList = list;
    connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, &CMonitorPage::OnStationChange);
}

void CMonitorPage::OnInitDialog()
{
    m_station = FillStationList(m_stationList, m_stationIndex);
}

void CMonitorPage::OnStationChange(int index)
{
    m_stationIndex = index;
    if (m_pParent)
        m_pParent->m_stationIndex = index;
    // With index -1 the list has no current text, so the station becomes 0.
    m_station = SelectedStation(m_stationList);
}

void CMonitorPage::SelectOwnStation()
{
    // Without the blocker a changed selection would run OnStationChange and overwrite the dialog's
    // station index with this page's.
    const QSignalBlocker quiet(m_stationList);
    m_stationList->setCurrentIndex(m_stationIndex);
}

void CMonitorPage::Start()
{
    m_pollTimer.start(kPollMs, this);
    m_bRunning = true;
    m_bStopped = false;
    PollChanged();
}

void CMonitorPage::Stop()
{
    m_pollTimer.stop();
    m_bRunning = false;
    m_bStopped = true;
    PollChanged();
}

void CMonitorPage::KillPollTimer()
{
    m_pollTimer.stop();
    PollChanged();
}

void CMonitorPage::PollChanged()
{
    update();
    emit PollStateChanged();
}

qreal CMonitorPage::LampOpacity() const
{
    return IsPolling() ? 1.0 : 0.35;
}

QColor CMonitorPage::ValueColor(const QColor& live) const
{
    return IsPolling() ? live : QColor(128, 128, 128);
}

void CMonitorPage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_pollTimer.timerId())
        OnTimer();
    else
        QWidget::timerEvent(event);
}

bool CMonitorPage::Judge(const MonitorReply& reply)
{
    // The link serves both pages, so the other page's poll ends too; m_bRunning stays set, which
    // keeps the last lamps drawn, dimmed.
    if (IsLinkFailure(reply.outcome)) {
        KillPollTimer();
        if (m_pParent) {
            m_pParent->m_statusPage.KillPollTimer();
            m_pParent->m_terminalPage.KillPollTimer();
        }
        return false;
    }
    if (reply.outcome == MonitorOutcome::WrongFunction) {
        KillPollTimer();
        ShowOutcome(reply.outcome);
        return false;
    }
    return reply.Ok();
}
