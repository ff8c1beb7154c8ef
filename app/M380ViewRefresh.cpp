// Automatic refresh of the view: the command, the passes on their worker thread, the end of a
// pass on this thread, and the stop that waits for a running pass.
#include "M380View.h"

#include "AutoRefreshPass.h"
#include "LinkLoss.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "ParamListCtrl.h"
#include "dialogs/StationSelectDlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <system_error>

namespace {
// Posted by a pass's thread when the pass has ended; it carries nothing, the pass holds the rest.
const QEvent::Type kRefreshDoneEvent = QEvent::Type(QEvent::User + 13);
} // namespace

CM380View::~CM380View()
{
    // Nothing of the pass outlives the view; the project is not touched any more.
    const bool running = m_pRefreshTimer->isActive() || m_pRefreshPass;
    TakeRefreshPass();
    if (running) {
        if (CFrameState* frame = FrameState())
            frame->m_bAutoRefresh = false;
    }
}

void CM380View::OnAutoRefresh()
{
    CMainFrame* frame = MainFrame();
    if (!frame)
        return;
    frame->m_bAutoRefresh = !frame->m_bAutoRefresh;
    if (!frame->m_bAutoRefresh) {
        StopAutoRefresh();
        return;
    }
    CStationSelectDlg dialog;
    // While the dialog is open the link watch may have ended the refresh or the connection.
    if (RunModal(dialog) != QDialog::Accepted || !frame->m_bAutoRefresh || !frame->m_bConnected) {
        frame->m_bAutoRefresh = false;
        return;
    }
    frame->m_refreshStation = dialog.m_station;
    g_pCurrentDoc = m_pDocument;
    OnStartRefresh();
}

void CM380View::OnStartRefresh()
{
    // A pass left from an earlier run has ended; its values are stale by now.
    TakeRefreshPass();
    m_pRefreshTimer->start();
    StartRefreshPass();
}

void CM380View::StartRefreshPass()
{
    const CMainFrame* frame = MainFrame();
    if (!frame)
        return;
    auto pass = std::make_unique<CAutoRefreshPass>(frame->Link(), frame->m_refreshStation, m_pDocument->m_groups);
    CAutoRefreshPass* running = pass.get();
    try {
        m_pRefreshThread = std::make_unique<std::thread>([this, running] {
            running->Run();
            QCoreApplication::postEvent(this, new QEvent(kRefreshDoneEvent));
        });
    } catch (const std::system_error&) {
        // No thread now: the next tick tries again.
        return;
    }
    m_pRefreshPass = std::move(pass);
}

void CM380View::OnTimer(int id)
{
    if (id != IDT_AUTO_REFRESH)
        return;
    const CFrameState* frame = FrameState();
    if (!frame || !frame->m_bAutoRefresh)
        return;
    if (!m_pRefreshPass) {
        StartRefreshPass();
        return;
    }
    // The end's event may still be queued behind this tick.
    if (m_pRefreshPass->Finished())
        OnRefreshDone();
}

void CM380View::customEvent(QEvent* event)
{
    if (event->type() == kRefreshDoneEvent)
        OnRefreshDone();
    else
        QWidget::customEvent(event);
}

void CM380View::OnRefreshDone()
{
    // The pass may have been taken by a stop already, or a later one may be running.
    if (!m_pRefreshPass || !m_pRefreshPass->Finished())
        return;
    const std::unique_ptr<CAutoRefreshPass> pass = TakeRefreshPass();
    ApplyRefreshPass(*pass);
    if (pass->Succeeded())
        return;
    // Ended before the message, so that no pass starts while it is shown.
    m_pRefreshTimer->stop();
    if (CFrameState* frame = FrameState()) {
        frame->m_bAutoRefresh = false;
        frame->m_lastError = pass->Error();
    }
    ShowLinkFailure(pass->Error());
}

void CM380View::StopAutoRefresh()
{
    if (const std::unique_ptr<CAutoRefreshPass> pass = TakeRefreshPass())
        ApplyRefreshPass(*pass);
    m_pRefreshTimer->stop();
    if (CFrameState* frame = FrameState())
        frame->m_bAutoRefresh = false;
}

std::unique_ptr<CAutoRefreshPass> CM380View::TakeRefreshPass()
{
    if (m_pRefreshThread) {
        m_pRefreshThread->join();
        m_pRefreshThread.reset();
    }
    return std::move(m_pRefreshPass);
}

void CM380View::ApplyRefreshPass(const CAutoRefreshPass& pass)
{
    pass.ApplyTo(m_pDocument->m_groups);
    if (!pass.Succeeded())
        return;
    const int groups = std::min<int>(kGroupCount, int(m_pDocument->m_groups.size()));
    for (int group = 0; group < groups; ++group)
        std::fill(std::begin(m_pDocument->m_changed[group]), std::end(m_pDocument->m_changed[group]), 0);
    const CMainFrame* frame = MainFrame();
    const int shown = frame ? frame->m_currentGroup : -2;
    if (shown >= 0) {
        RefreshGroupValues(shown);
    } else if (shown == -1) {
        for (int group = 0; group < groups - 1; ++group)
            RefreshGroupValues(group);
    }
    m_pParamList->viewport()->update();
}

void CMainFrame::StopAutoRefresh()
{
    if (CM380View* view = GetActiveView())
        view->StopAutoRefresh();
    else
        m_bAutoRefresh = false;
}
