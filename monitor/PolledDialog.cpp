/*
 * Ties a poll timer to the window's visibility. StartPolling arms it, hideEvent stops it and
 * showEvent restarts it, unless HaltPolling has marked the poll as failed. Derived windows supply
 * the poll in OnTimer and can react in OnPollStopped.
 */
#include "PolledDialog.h"

#include <QTimerEvent>

CPolledDialog::CPolledDialog(QWidget* parent)
    : QDialog(parent)
{
}

int CPolledDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CPolledDialog::StartPolling()
{
    m_bInitialised = true;
    m_bPollHalted = false;
    m_pollTimer.start(kPollMs, this);
}

void CPolledDialog::StopPolling()
{
    m_pollTimer.stop();
    // Runs even when the timer was already stopped, for example on hiding after a halt, so an
    // override must bear repeated calls.
    OnPollStopped();
}

void CPolledDialog::HaltPolling()
{
    StopPolling();
    m_bPollHalted = true;
}

void CPolledDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_pollTimer.timerId())
        OnTimer();
    else
        QDialog::timerEvent(event);
}

void CPolledDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window shown before OnInitDialog must not poll yet, and a timer already running keeps its
    // current interval.
    if (m_bInitialised && !m_bPollHalted && !m_pollTimer.isActive())
        m_pollTimer.start(kPollMs, this);
}

void CPolledDialog::hideEvent(QHideEvent* event)
{
    StopPolling();
    QDialog::hideEvent(event);
}
