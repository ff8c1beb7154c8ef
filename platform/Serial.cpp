#include "Serial.h"

#include "SerialTcpTransport.h"
#include "SerialTtyTransport.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// Length of an exception reply: station, function, code, CRC.
constexpr quint32 kExceptionLength = 5;

quint32 MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? quint32(left) : 0;
}
} // namespace

CSerial::CSerial() = default;

CSerial::~CSerial() = default;

int CSerial::InitComm(const QString& port, quint32 baud, quint8 dataBits, quint8 parity, float stopBits,
                      quint32 inQueue, quint32 outQueue)
{
    (void)inQueue;
    (void)outQueue;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    Close();
    SerialLineSettings line;
    if (!SerialLineSettings::FromArguments(baud, dataBits, parity, stopBits, &line))
        return 0;
    if (port == QLatin1String("TCPIP"))
        m_transport = SerialTcpTransport::Connect(m_deviceAddr, m_dataPort, kConnectTimeoutMs);
    else
        m_transport = SerialTtyTransport::Open(port, line);
    if (!m_transport)
        return 0;
    m_line = line;
    m_disorder = false;
    return 1;
}

void CSerial::Close()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_transport.reset();
}

bool CSerial::IsOpen() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_transport != nullptr;
}

void CSerial::GetStrMac(const QString& mac)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_mac = mac;
}

QString CSerial::ModuleMac() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_mac;
}

long CSerial::Write(const void* data, quint32 length, quint32* written, quint32 timeoutMs)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (written)
        *written = 0;
    if (!m_transport || (!data && length))
        return -1;
    WaitFrameGap();
    if (!m_transport->Send(static_cast<const quint8*>(data), length, int(timeoutMs)))
        return -1;
    // Nobody answers: the line is busy until the bytes themselves are out.
    m_lineQuietFrom = Clock::now() + std::chrono::milliseconds(m_line.WireTimeMs(length));
    if (written)
        *written = length;
    return long(length);
}

long CSerial::Read(void* buffer, quint32 count, quint32* bytesRead, quint32 timeoutMs)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (bytesRead)
        *bytesRead = 0;
    if (!m_transport || (!buffer && count))
        return -1;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto* bytes = static_cast<quint8*>(buffer);
    quint32 got = 0;
    while (got < count) {
        const long n = m_transport->Receive(bytes + got, count - got, int(MsLeft(deadline)));
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += quint32(n);
    }
    if (bytesRead)
        *bytesRead = got;
    return long(got);
}

void CSerial::PurgeInput()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (m_transport)
        m_transport->DiscardInput();
}

void CSerial::SetReplyAllowance(int ms)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_replyAllowanceMs = std::max(ms, 0);
}

int CSerial::ReplyAllowance() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_replyAllowanceMs;
}

quint32 CSerial::ReplyTimeoutMs(quint32 requestLength, quint32 replyLength) const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // The request counts too: a port's write returns before the bytes are on the wire.
    return m_line.WireTimeMs(requestLength + replyLength) + quint32(m_replyAllowanceMs);
}

void CSerial::SetDataPort(quint16 port)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_dataPort = port;
}

quint16 CSerial::DataPort() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_dataPort;
}

ErrType CSerial::CommandSend(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (!m_transport || !request || !reply || requestLength < 2 || requestLength > kMaxFrameLength
        || replyLength < kExceptionLength || replyLength > kMaxFrameLength)
        return ERR_COMM;
    WaitFrameGap();
    m_transport->DiscardInput();
    const quint32 timeoutMs = ReplyTimeoutMs(requestLength, replyLength);
    const Clock::time_point start = Clock::now();
    if (!m_transport->Send(request, requestLength, int(timeoutMs))) {
        m_disorder = true;
        m_lineQuietFrom = Clock::now();
        return ERR_COMM;
    }
    const quint32 left = MsLeft(start + std::chrono::milliseconds(timeoutMs));
    const ErrType result = m_disorder ? ReceiveAfterDisorder(request[1], reply, replyLength, left)
                                      : ReceiveReply(request[1], reply, replyLength, left);
    m_disorder = result != ERR_OK;
    m_lineQuietFrom = Clock::now();
    return result;
}

ErrType CSerial::ReceiveReply(quint8 function, quint8* reply, quint32 replyLength, quint32 timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    quint32 got = 0;
    if (Read(reply, kExceptionLength, &got, timeoutMs) < 0)
        return ERR_COMM;
    if (got < kExceptionLength)
        return ERR_TIMEOUT;
    if (reply[1] != function)
        return CheckCrc(reply, kExceptionLength) ? ERR_OK : ERR_CRC;
    const quint32 rest = replyLength - kExceptionLength;
    if (rest && Read(reply + kExceptionLength, rest, &got, MsLeft(deadline)) < 0)
        return ERR_COMM;
    if (rest && got < rest)
        return ERR_TIMEOUT;
    return CheckCrc(reply, replyLength) ? ERR_OK : ERR_CRC;
}

void CSerial::WaitFrameGap()
{
    const Clock::time_point free = m_lineQuietFrom + std::chrono::microseconds(m_line.FrameGapUs());
    const Clock::time_point now = Clock::now();
    if (free > now)
        std::this_thread::sleep_for(free - now);
}

// After a transaction that ended without its reply, the drive may still send that reply, before
// or after the next request. Everything that arrives is taken; the answer is a whole frame at the
// end that the line has stayed quiet after for the allowance, so a late reply with the real one
// right behind it is passed over. A line that never goes quiet ends at twice the time-out.
ErrType CSerial::ReceiveAfterDisorder(quint8 function, quint8* reply, quint32 replyLength, quint32 timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const Clock::time_point hardStop = deadline + std::chrono::milliseconds(timeoutMs);
    const quint32 quietMs = quint32(std::max(m_replyAllowanceMs, 1));
    std::vector<quint8> bytes;
    quint32 answer = 0;
    quint8 chunk[kMaxFrameLength];
    for (;;) {
        const quint32 wait = std::min(answer ? quietMs : MsLeft(deadline), MsLeft(hardStop));
        if (wait == 0)
            break;
        const long n = m_transport->Receive(chunk, sizeof chunk, int(wait));
        if (n < 0)
            return ERR_COMM;
        if (n == 0) {
            if (answer)
                break;
            continue;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > 2 * kMaxFrameLength)
            bytes.erase(bytes.begin(), bytes.end() - std::ptrdiff_t(kMaxFrameLength));
        answer = AnswerAtEnd(bytes, function, replyLength);
    }
    if (answer) {
        std::memcpy(reply, bytes.data() + bytes.size() - answer, answer);
        return ERR_OK;
    }
    if (bytes.size() >= replyLength) {
        std::memcpy(reply, bytes.data() + bytes.size() - replyLength, replyLength);
        return ERR_CRC;
    }
    return ERR_TIMEOUT;
}

// Length of the whole reply that ends the bytes (replyLength, or 5 for an exception), 0 if none.
quint32 CSerial::AnswerAtEnd(const std::vector<quint8>& bytes, quint8 function, quint32 replyLength)
{
    const quint32 size = quint32(bytes.size());
    if (size >= replyLength) {
        const quint8* frame = bytes.data() + size - replyLength;
        if (frame[1] == function && CheckCrc(frame, replyLength))
            return replyLength;
    }
    if (size >= kExceptionLength) {
        const quint8* frame = bytes.data() + size - kExceptionLength;
        if (frame[1] != function && CheckCrc(frame, kExceptionLength))
            return kExceptionLength;
    }
    return 0;
}
