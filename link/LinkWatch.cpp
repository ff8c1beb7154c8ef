/*
 * Polls the connected stations on a timer and takes the frame offline when none is left.
 * LinkWatchTick asks each station in turn, drops the silent ones and then updates the status
 * panes. The message box lets other code change the link and the list, so both are checked again
 * after it.
 */
#include "LinkWatch.h"

#include "DriveRegisters.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "LinkLoss.h"
#include "MessageService.h"
#include "ModbusFrames.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QStringList>
#include <atomic>

namespace {
// Atomic, so the period can be read and set from different threads.
std::atomic<int> g_periodMs{10000};

// Reads the command word 0x2501; true when the station gave any reply, an exception included.
bool StationAnswers(CInverterLink& link, int station)
{
    quint8 request[kReadRequestLength] = {};
    BuildReadRequest(static_cast<quint8>(station), REG_CONTROL_WORD, 1, request);
    quint8 reply[ReadReplyLength(1)] = {};
    return link.CommandSend(request, kReadRequestLength, reply, ReadReplyLength(1)) == ERR_OK;
}

void ShowUnlinked(CFrameState& frame)
{
    frame.SetStatusPane(1, QString());
    frame.SetStatusPane(2, QString());
    frame.SetStatusPane(4, LoadString(IDS_UNLINK));
}
} // namespace

int LinkWatchPeriod()
{
    return g_periodMs.load();
}

void SetLinkWatchPeriod(int periodMs)
{
    g_periodMs.store(periodMs);
}

void CFrameState::OnTimer(int id)
{
    if (id == IDT_LINK_WATCHDOG)
        LinkWatchTick(*this);
}

void LinkWatchTick(CFrameState& frame)
{
    if (!frame.m_bConnected)
        return;
    size_t position = 0;
    // The message box lets further ticks and other commands run, so the link and the list are
    // looked at afresh after each station.
    while (frame.m_bConnected && frame.Link() && position < frame.m_stations.size()) {
        const int station = frame.m_stations[position];
        if (StationAnswers(*frame.Link(), station)) {
            ++position;
            continue;
        }
        // Checked before the station is dropped: when the device itself is gone, one message
        // covers it and the station list stays whole.
        if (TakeLinkLoss(frame))
            return;
        // The position stays put, since erasing moves the next station into it: with 1, 2, 3 and 2
        // silent, 3 is asked next. Erasing before the message also keeps a tick during the box
        // from asking this station again.
        frame.m_stations.erase(frame.m_stations.begin() + static_cast<std::ptrdiff_t>(position));
        if (station == frame.m_refreshStation)
            frame.StopAutoRefresh();
        ShowMessage(QString(LoadString(IDS_STATION_LOST)).replace(QLatin1String("%d"), QString::number(station)), MB_OK);
    }
    // The connection may have ended while a message was open; the panes then already show that and
    // must not be overwritten.
    if (!frame.m_bConnected)
        return;
    if (frame.m_stations.empty()) {
        if (frame.Link())
            frame.Link()->Close();
        frame.m_bConnected = false;
        frame.StopLinkWatchTimer();
        ShowUnlinked(frame);
        return;
    }
    QStringList remaining;
    for (const int station : frame.m_stations)
        remaining << QString::number(station);
    frame.SetStatusPane(2, remaining.join(QLatin1Char(',')));
}

// Leaves the link object in place, so a pointer held by a running command stays valid, unlike
// after DisconnectLink.
void CloseLinkOffline(CFrameState& frame)
{
    if (frame.Link())
        frame.Link()->Close();
    frame.m_bConnected = false;
    frame.m_bNetworkLink = false;
    ShowUnlinked(frame);
}

void DisconnectLink(CFrameState& frame)
{
    frame.DeleteLink();
    frame.m_bConnected = false;
    frame.m_bNetworkLink = false;
    ShowUnlinked(frame);
}
