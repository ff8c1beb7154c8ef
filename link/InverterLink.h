#pragma once
// The link object: the serial/network link with the program's own receive guard and reply check.
// At most one exists, held by the main frame in m_pLink.
#include "ModbusCrc.h"
#include "Serial.h"

class CInverterLink : public CSerial {
public:
    // Reads can ask for at most this many bytes at once.
    static constexpr quint32 kReceiveLimit = 160;

    // Takes the reply allowance and the modules' data port from the profile (section "Link",
    // entries "ReplyAllowance" in ms and "DataPort").
    CInverterLink();

    // The receive guard: a count above kReceiveLimit drops the received input and takes nothing.
    long Read(void* buffer, quint32 count, quint32* bytesRead, quint32 timeoutMs) override;
    // True when the last two bytes are the CRC of the others, low byte first.
    bool CheckCrc(const quint8* frame, quint32 length) override;

    // Pauses 10 ms, then CommandSend with the same arguments.
    ErrType SendCommandDelayed(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength);
};
