/*
 * Requests one register and sorts the answer into link failure, exception or value. Each early
 * return leaves the remaining fields at their defaults, so value stays 0 unless the reply is good.
 */
#include "SingleRegisterRead.h"

#include "ModbusFrames.h"

SingleRegisterRead ReadSingleRegister(CInverterLink* link, quint8 station, quint16 reg, bool delayed)
{
    SingleRegisterRead read;
    if (!link)
        return read;
    quint8 request[50] = {};
    quint8 reply[50] = {};
    const quint32 length = BuildReadRequest(station, reg, 1, request);
    const quint32 replyLength = ReadReplyLength(1);
    read.result = delayed ? link->SendCommandDelayed(request, length, reply, replyLength)
                          : link->CommandSend(request, length, reply, replyLength);
    if (read.result != ERR_OK)
        return read;
    if (IsExceptionReply(reply, kFuncReadHolding)) {
        read.exception = true;
        read.exceptionCode = ExceptionCode(reply);
        return read;
    }
    // Data bytes 0x01 and 0x2C, for example, give 1 * 256 + 44 = 300.
    read.value = ReplyRegister(reply, 0);
    return read;
}
