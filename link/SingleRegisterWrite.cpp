/*
 * Writes one register and reports the result as a RegisterReply. A single station's echo is
 * awaited and its function byte checked, while a broadcast is just written out and followed by a
 * pause.
 */
#include "SingleRegisterWrite.h"

#include "ModbusFrames.h"

#include <QThread>

namespace {
constexpr int kBroadcastTimeoutMs = 800;
constexpr int kBroadcastPauseMs = 100;
} // namespace

RegisterReply WriteSingleRegister(CInverterLink* link, quint8 station, quint16 reg, quint16 value, bool delayed)
{
    RegisterReply reply;
    if (!link)
        return reply;
    quint8 request[kWriteSingleLength] = {};
    quint8 echo[kWriteReplyLength] = {};
    BuildWriteSingleRequest(station, reg, value, request);
    if (station == kBroadcastStation) {
        link->Write(request, kWriteSingleLength, nullptr, kBroadcastTimeoutMs);
        // Blocks the calling thread for 100 ms, so a following request does not go out at once.
        QThread::msleep(kBroadcastPauseMs);
        reply.result = ERR_OK;
        return reply;
    }
    reply.result = delayed ? link->SendCommandDelayed(request, kWriteSingleLength, echo, kWriteReplyLength)
                           : link->CommandSend(request, kWriteSingleLength, echo, kWriteReplyLength);
    // The echo counts only after ERR_OK: a buffer still holding its initial zeros would otherwise
    // look like an exception.
    if (reply.result == ERR_OK && IsExceptionReply(echo, kFuncWriteSingle)) {
        reply.exception = true;
        reply.exceptionCode = ExceptionCode(echo);
    }
    return reply;
}
