// The link's checks of a Modbus reply. The first bytes choose the request (function, first
// register, register count), the rest is the reply as it came off the line.
#include "FuzzSupport.h"
#include "InverterLink.h"
#include "ModbusFrames.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const quint8 kind = data[0] % 3;
    const quint16 first = quint16(data[1] << 8 | data[2]);
    const int count = 1 + data[3] % 125;
    data += 4;
    size -= 4;

    quint8 request[CSerial::kMaxFrameLength] = {};
    quint32 requestLength = 0;
    quint32 replyLength = 0;
    const quint16 values[125] = {};
    switch (kind) {
    case 0:
        requestLength = BuildReadRequest(1, first, quint16(count), request);
        replyLength = ReadReplyLength(count);
        break;
    case 1:
        requestLength = BuildWriteSingleRequest(1, first, 0x1234, request);
        replyLength = kWriteReplyLength;
        break;
    default:
        requestLength = BuildWriteMultipleRequest(1, first, values, std::min(count, 123), request);
        replyLength = kWriteReplyLength;
        break;
    }
    // The reply buffer is as long as the transaction asks for; what did not come stays zero.
    quint8 reply[CSerial::kMaxFrameLength] = {};
    std::memcpy(reply, data, std::min<size_t>(size, replyLength));
    static CInverterLink link;
    if (link.CheckReply(request, requestLength, reply, replyLength) == ERR_OK && !IsExceptionReply(reply, request[1])
        && kind == 0) {
        unsigned sum = 0;
        for (int i = 0; i < count; ++i)
            sum += ReplyRegister(reply, i);
        (void)sum;
    }
    return 0;
}
