/*
 * Sets up the link from the profile and adds a size guard and a CRC check to the serial class. The
 * constructor clamps each number it reads, so a bad profile entry cannot push a setting out of
 * range.
 */
#include "InverterLink.h"

#include "ModbusCrc.h"
#include "Profile.h"

#include <algorithm>
#include <chrono>

CInverterLink::CInverterLink()
{
    const QString section = QStringLiteral("Link");
    SetReplyAllowance(std::clamp(Profile::GetInt(section, QStringLiteral("ReplyAllowance"), kDefaultReplyAllowanceMs), 1, 10000));
    // Clamping comes before the narrowing: 70000 becomes 65535, whereas a bare cast to quint16
    // would give 4464.
    SetDataPort(quint16(std::clamp(Profile::GetInt(section, QStringLiteral("DataPort"), kDefaultDataPort), 1, 65535)));
    ModuleNetSettings net;
    net.address = Profile::GetString(section, QStringLiteral("SearchAddress"), net.address);
    net.port = quint16(std::clamp(Profile::GetInt(section, QStringLiteral("SearchPort"), net.port), 1, 65535));
    net.localPort = quint16(std::clamp(Profile::GetInt(section, QStringLiteral("SearchLocalPort"), net.localPort), 0, 65535));
    net.waitMs = std::clamp(Profile::GetInt(section, QStringLiteral("SearchWait"), net.waitMs), 1, ModuleNetSettings::kMaxWaitMs);
    SetModuleNet(net);
}

long CInverterLink::Read(void* buffer, quint32 count, quint32* bytesRead, quint32 timeoutMs)
{
    // A count of 160 still passes; 161 empties the input and reports 0 bytes.
    if (count > kReceiveLimit) {
        PurgeInput();
        if (bytesRead)
            *bytesRead = 0;
        return 0;
    }
    return CSerial::Read(buffer, count, bytesRead, timeoutMs);
}

bool CInverterLink::CheckCrc(const quint8* frame, quint32 length)
{
    if (length < 2)
        return false;
    const quint16 crc = ModbusCrc16(length - 2, frame);
    // For a CRC of 0x1234 the frame must end in 0x34, 0x12.
    return frame[length - 2] == quint8(crc & 0xFF) && frame[length - 1] == quint8(crc >> 8);
}

ErrType CInverterLink::SendCommandDelayed(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength)
{
    SleepUntil(Clock::now() + std::chrono::milliseconds(10));
    return CommandSend(request, requestLength, reply, replyLength);
}
