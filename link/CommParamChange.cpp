#include "CommParamChange.h"

#include "ConnectSequence.h"
#include "DriveRegisters.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "LinkTexts.h"
#include "LinkWatch.h"
#include "MessageService.h"
#include "ModbusFrames.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <algorithm>

namespace {
constexpr quint16 REG_COMM_STATION = 0x0900;  // 09-00, the first of the six
constexpr int kCommParamCount = 6;

// The port the link was opened on: the network module, or the serial device chosen at connect.
QString ReopenPortText()
{
    if (g_commPortIndex == -1)
        return kNetworkPortText;
    return g_commPortPath;
}

// Shows the failure of a transaction; false when there was one.
bool Answered(ErrType result, const quint8* reply, quint8 function)
{
    if (result != ERR_OK) {
        ShowMessage(LinkResultText(result), MB_OK);
        return false;
    }
    if (IsExceptionReply(reply, function)) {
        ShowMessage(DriveExceptionText(ExceptionCode(reply)), MB_OK);
        return false;
    }
    return true;
}
} // namespace

quint32 BuildCommParamRequest(quint8 station, const CommParamChoice& choice, quint8* frame)
{
    const quint16 values[kCommParamCount] = {quint16(choice.station), 0, quint16(choice.baudItem),
                                             quint16(choice.stopBitsItem), quint16(choice.parityItem), 0};
    return BuildWriteMultipleRequest(station, REG_COMM_STATION, values, kCommParamCount, frame);
}

bool ChangeDriveCommParams(CFrameState& frame, const CommParamChoice& choice,
                           const std::function<void()>& stopAutoRefresh)
{
    if (!frame.Link() || frame.m_stations.empty()) {
        ShowMessage(LinkResultText(ERR_COMM), MB_OK);
        return false;
    }
    // Two drives at one number on a shared line answer together and garble every reply.
    if (std::find(frame.m_stations.begin() + 1, frame.m_stations.end(), choice.station) != frame.m_stations.end()) {
        ShowMessage(LoadString(IDS_STATION_IN_USE).arg(choice.station), MB_OK, MB_ICONWARNING);
        return false;
    }
    quint8 request[kCommParamRequestLength] = {};
    quint8 reply[kWriteReplyLength] = {};
    const quint32 length = BuildCommParamRequest(quint8(frame.m_stations.front()), choice, request);
    if (!Answered(frame.Link()->CommandSend(request, length, reply, kWriteReplyLength), reply, kFuncWriteMultiple))
        return false;

    frame.m_stations.front() = choice.station;
    g_stationText = QString::asprintf("%d", choice.station);

    // The stop-bits and parity items map onto the codings of the connection dialog.
    const ConnectParity parity = ConnectParityOf(DriveParityFromItem(choice.parityItem));
    const PortSettings line = GetPortSettings(choice.baudItem, 1, parity, choice.stopBitsItem);
    // The link watch may have cleared the flag while a pass still runs, so the stop is asked for
    // whatever the flag says.
    if (stopAutoRefresh)
        stopAutoRefresh();
    frame.Link()->Close();
    if (!frame.Link()->InitComm(ReopenPortText(), line.baud, line.dataBits, quint8(line.parity), line.stopBits, 2048, 2048)) {
        ShowMessage(LoadString(IDS_PORT_OPEN_FAILED), MB_OK);
        // Without a link object nothing may count as connected.
        DisconnectLink(frame);
        return false;
    }

    const quint8 station = quint8(choice.station);
    if (!frame.ReadRunSource(station)) {
        frame.Link()->Close();
        return false;
    }
    quint8 probe[kReadRequestLength] = {};
    quint8 probeReply[ReadReplyLength(2)] = {};
    BuildReadRequest(station, REG_MODEL_CODE, 2, probe);
    const ErrType result = frame.Link()->SendCommandDelayed(probe, kReadRequestLength, probeReply, ReadReplyLength(2));
    if (!Answered(result, probeReply, kFuncReadHolding)) {
        if (result == ERR_OK)
            frame.Link()->Close();
        return false;
    }

    g_baudIndex = choice.baudItem;
    g_stopBitsIndex = choice.stopBitsItem;
    g_parityIndex = int(parity);
    return true;
}
