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

namespace {
// Reads 13-00 and 13-01 in one request; false when the station gave no normal reply.
bool ReadModelAndVersion(CInverterLink& link, int station, int* model, int* version)
{
    quint8 request[kReadRequestLength] = {};
    BuildReadRequest(static_cast<quint8>(station), REG_MODEL_CODE, 2, request);
    quint8 reply[ReadReplyLength(2)] = {};
    if (link.SendCommandDelayed(request, kReadRequestLength, reply, ReadReplyLength(2)) != ERR_OK
        || IsExceptionReply(reply, kFuncReadHolding))
        return false;
    *model = ReplyRegister(reply, 0);
    *version = ReplyRegister(reply, 1);
    return true;
}
} // namespace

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

bool RunConnectSequence(CFrameState& frame, const ConnectRequest& request)
{
    CInverterLink& link = *frame.MakeLink();
    frame.m_stations.clear();
    frame.m_stationModels.clear();
    frame.m_stationVersions.clear();

    if (request.stationText.isEmpty()) {
        ShowMessage(LoadString(IDS_STATION_EMPTY), MB_OK);
        return false;
    }
    if (!frame.ParseStationList(frame.m_stations, request.stationText))
        return false;

    g_baudIndex = request.baudIndex;
    g_dataBitsIndex = request.dataBitsIndex;
    g_parityIndex = request.parityIndex;
    g_stopBitsIndex = request.stopBitsIndex;
    g_stationText = request.stationText;
    const PortSettings line = GetPortSettings(request.baudIndex, request.dataBitsIndex, ConnectParityFromIndex(request.parityIndex), request.stopBitsIndex);

    QString port = request.portText.trimmed();
    if (request.networkMode) {
        port = kNetworkPortText;
        if (request.moduleChosen) {
            frame.Link()->m_deviceAddr = request.module.addr;
            frame.Link()->GetStrMac(request.module.mac);
        } else {
            // No module of an earlier search may stand in for the one not chosen.
            frame.Link()->m_deviceAddr = sockaddr_in{};
            frame.Link()->GetStrMac(QString());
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

    QStringList failed;
    for (const int station : frame.m_stations) {
        unsigned value = 0;
        if (!frame.ReadRunSource(static_cast<quint8>(station)) || !frame.ReadOne(OneRegister::Probe252F, static_cast<quint8>(station), &value)) {
            link.Close();
            return false;
        }
        int model = 0;
        int version = 0;
        if (ReadModelAndVersion(link, station, &model, &version)) {
            frame.m_stationModels.push_back(model);
            frame.m_stationVersions.push_back(version);
        } else {
            failed << QString::number(station);
        }
    }
    // A station text that is not empty always gives a station or a refusal, so there is a first.
    unsigned value = 0;
    if (!frame.ReadOne(OneRegister::Probe252F, static_cast<quint8>(frame.m_stations.front()), &value)) {
        link.Close();
        return false;
    }

    if (!frame.m_stationModels.empty()) {
        const int model = frame.m_stationModels.front();
        if (model != frame.m_projectModel
            && ShowMessage(LoadString(IDS_MODEL_MISMATCH), MB_YESNO, MB_ICONINFORMATION) != IDYES) {
            link.Close();
            return false;
        }
        QString capacity;
        frame.m_linkModelName = frame.ModelNameFromCode(model, capacity);
        frame.SetStatusPane(3, frame.m_linkModelName);
        frame.m_linkModel = model;
    }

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
