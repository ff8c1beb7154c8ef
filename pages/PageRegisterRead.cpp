#include "PageRegisterRead.h"

#include "FrameState.h"
#include "InverterLink.h"
#include "LinkTexts.h"
#include "MessageService.h"
#include "ModbusCrc.h"

namespace {
constexpr quint8 kReadRegisters = 0x03;
}

bool ReadPageRegister(quint16 reg, quint8 station, bool delayed, unsigned* value)
{
    const CFrameState* frame = FrameState();
    if (!frame || !frame->Link())
        return false;
    quint8 request[8] = {station, kReadRegisters, quint8(reg >> 8), quint8(reg & 0xFF), 0x00, 0x01, 0, 0};
    const quint16 crc = ModbusCrc16(6, request);
    request[6] = quint8(crc & 0xFF);
    request[7] = quint8(crc >> 8);
    quint8 reply[7] = {};
    CInverterLink* link = frame->Link();
    const ErrType result = delayed ? link->SendCommandDelayed(request, 8, reply, 7) : link->CommandSend(request, 8, reply, 7);
    if (result != ERR_OK) {
        ShowMessage(LinkResultText(result));
        return false;
    }
    if (reply[1] != kReadRegisters) {
        ShowDriveException(reply[2], station);
        return false;
    }
    *value = unsigned(reply[3]) * 256 + reply[4];
    return true;
}
