#include "ConnectSequence.h"

#include "CommSettingsFile.h"
#include "DriveRegisters.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "LinkWatch.h"
#include "MessageService.h"
#include "ModbusFrames.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QStringList>

const QString kNetworkPortText = QStringLiteral("TCPIP");

PortSettings GetPortSettings(int baudIndex, int dataBitsIndex, ConnectParity parity, int stopBitsIndex)
{
    static const unsigned kBauds[] = {4800, 9600, 19200, 38400};
    PortSettings s;
    if (baudIndex >= 0 && baudIndex < 4)
        s.baud = kBauds[baudIndex];
    s.dataBits = dataBitsIndex == 0 ? 7 : 8;
    s.parity = LineParityOf(parity);
    s.stopBits = stopBitsIndex == 1 ? 2.0f : 1.0f;
    return s;
}

int PortIndexFromText(const QString& portText, int portListIndex)
{
    if (portText == kNetworkPortText)
        return -1;
    if (portText.isEmpty())
        return 0;
    return portListIndex < 0 ? 0 : portListIndex;
}

StationProbe ProbeConnectStation(CFrameState& frame, quint8 station)
{
    StationProbe probe;
    if (!frame.ReadRunSource(station) || !frame.ReadOne(OneRegister::Probe252F, station, &probe.mark))
        return probe;
    probe.outcome = StationProbe::NoModel;
    quint8 request[kReadRequestLength] = {};
    BuildReadRequest(station, REG_MODEL_CODE, 2, request);
    quint8 reply[ReadReplyLength(2)] = {};
    if (frame.Link()->SendCommandDelayed(request, kReadRequestLength, reply, ReadReplyLength(2)) != ERR_OK
        || IsExceptionReply(reply, kFuncReadHolding))
        return probe;
    probe.outcome = StationProbe::Answered;
    probe.model = ReplyRegister(reply, 0);
    probe.version = ReplyRegister(reply, 1);
    return probe;
}

namespace {
// The station list of the request into the frame; false after its message.
bool TakeStations(CFrameState& frame, const QString& stationText)
{
    frame.m_stations.clear();
    frame.m_stationModels.clear();
    frame.m_stationVersions.clear();
    if (stationText.isEmpty()) {
        ShowMessage(LoadString(IDS_STATION_EMPTY), MB_OK);
        return false;
    }
    return frame.ParseStationList(frame.m_stations, stationText);
}

// Keeps the request's line settings and opens the port; the link object is deleted when it would
// not open.
bool OpenLine(CFrameState& frame, const ConnectRequest& request)
{
    g_baudIndex = request.baudIndex;
    g_dataBitsIndex = request.dataBitsIndex;
    g_parityIndex = request.parityIndex;
    g_stopBitsIndex = request.stopBitsIndex;
    g_stationText = request.stationText;
    const PortSettings line = GetPortSettings(request.baudIndex, request.dataBitsIndex, ConnectParityFromIndex(request.parityIndex), request.stopBitsIndex);

    CInverterLink& link = *frame.Link();
    QString port = request.portText.trimmed();
    if (request.networkMode) {
        port = kNetworkPortText;
        if (request.moduleChosen) {
            link.m_deviceAddr = request.module.addr;
            link.GetStrMac(request.module.mac);
        } else {
            // No module of an earlier search may stand in for the one not chosen.
            link.m_deviceAddr = sockaddr_in{};
            link.GetStrMac(QString());
            ShowMessage(QStringLiteral("no zb07!"), MB_OK);
        }
    }
    g_commPortIndex = PortIndexFromText(port, request.portListIndex);
    g_commPortPath = g_commPortIndex == -1 ? QString() : port;

    if (!link.InitComm(port, line.baud, line.dataBits, quint8(line.parity), line.stopBits, 2048, 2048)) {
        ShowMessage(LoadString(IDS_PORT_OPEN_FAILED), MB_OK);
        frame.DeleteLink();
        return false;
    }
    return true;
}

// Probes every listed station, keeping the models and versions of those that answered and the
// numbers of those that did not in failed; false when a link failure ended the probe.
bool ProbeStations(CFrameState& frame, QStringList* failed)
{
    for (const int station : frame.m_stations) {
        const StationProbe probe = ProbeConnectStation(frame, static_cast<quint8>(station));
        switch (probe.outcome) {
        case StationProbe::LinkFailed:
            return false;
        case StationProbe::NoModel:
            *failed << QString::number(station);
            break;
        case StationProbe::Answered:
            frame.m_stationModels.push_back(probe.model);
            frame.m_stationVersions.push_back(probe.version);
            break;
        }
    }
    // A station text that is not empty always gives a station or a refusal, so there is a first.
    unsigned value = 0;
    return frame.ReadOne(OneRegister::Probe252F, static_cast<quint8>(frame.m_stations.front()), &value);
}

// The first answering drive's model against the open project's; false when the user would not
// go on with another model.
bool CheckModel(CFrameState& frame)
{
    if (frame.m_stationModels.empty())
        return true;
    const int model = frame.m_stationModels.front();
    if (model != frame.m_projectModel
        && ShowMessage(LoadString(IDS_MODEL_MISMATCH), MB_YESNO, MB_ICONINFORMATION) != IDYES)
        return false;
    QString capacity;
    frame.m_linkModelName = frame.ModelNameFromCode(model, capacity);
    frame.SetStatusPane(3, frame.m_linkModelName);
    frame.m_linkModel = model;
    return true;
}

// Failed stations refuse the connection and delete the link object; else the frame goes online.
bool RecordResult(CFrameState& frame, const ConnectRequest& request, const QStringList& failed)
{
    if (!failed.isEmpty()) {
        ShowMessage(LoadString(IDS_STATIONS_FAILED) + failed.join(QLatin1Char(',')) + QLatin1Char('!'), MB_OK);
        frame.DeleteLink();
        return false;
    }
    frame.m_bConnected = true;
    frame.m_bNetworkLink = request.networkMode;
    frame.StartLinkWatchTimer(LinkWatchPeriod());
    ShowMessage(LoadString(IDS_LINK_SUCCESSFUL), MB_OK);
    SaveCommSettingsFile();
    frame.SetStatusPane(1, QString::asprintf("%.3f", frame.m_stationVersions.front() * 0.001));
    frame.m_stationText = request.stationText;
    frame.SetStatusPane(2, frame.m_stationText);
    frame.SetStatusPane(4, LoadString(IDS_ONLINE));
    return true;
}
} // namespace

bool RunConnectSequence(CFrameState& frame, const ConnectRequest& request)
{
    CInverterLink* link = frame.MakeLink();
    if (!TakeStations(frame, request.stationText) || !OpenLine(frame, request))
        return false;
    QStringList failed;
    if (!ProbeStations(frame, &failed) || !CheckModel(frame)) {
        link->Close();
        return false;
    }
    return RecordResult(frame, request, failed);
}
