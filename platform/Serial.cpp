/*
 * Runs request and reply transactions over one link, whichever transport lies under it.
 * CommandSend waits out an earlier failure, then the frame gap, drops old input, sends, and has
 * ReceiveReply collect the answer and CheckReply judge it. m_lineQuietFrom and the recovery fields
 * carry timing from one transaction to the next. The public methods that touch the link take
 * m_lock, which is recursive because they call one another; the private helpers expect it to be
 * held. A device that goes away closes the link through CloseIfGone.
 */
#include "Serial.h"

#include "SerialTcpTransport.h"
#include "SerialTtyTransport.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

namespace {
using Clock = CSerial::Clock;

// Length of an exception reply: station, function, code, CRC.
constexpr quint32 kExceptionLength = 5;
// Read holding registers: its normal reply carries a byte count.
constexpr quint8 kReadHolding = 0x03;

// Whole milliseconds, cut downwards: 0.9 ms left counts as 0, and so does a deadline already past.
quint32 MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? quint32(left) : 0;
}
} // namespace

CSerial::CSerial() = default;

// Defined here because m_transport needs the complete SerialTransport type for its deletion, and
// the header only declares it.
CSerial::~CSerial() = default;

int CSerial::InitComm(const QString& port, quint32 baud, quint8 dataBits, quint8 parity, float stopBits,
                      quint32 inQueue, quint32 outQueue)
{
    (void)inQueue;
    (void)outQueue;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // From here on a failure leaves no link open, even when it is the arguments that are refused.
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
    m_recovering = false;
    if (port == QLatin1String("TCPIP")) {
        char address[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &m_deviceAddr.sin_addr, address, sizeof address);
        m_deviceName = QString::fromLatin1(address) + QLatin1Char(':') + QString::number(m_dataPort);
    } else {
        m_deviceName = port;
    }
    return 1;
}

void CSerial::OpenTransport(std::unique_ptr<SerialTransport> transport, const SerialLineSettings& line)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_transport = std::move(transport);
    m_line = line;
    m_recovering = false;
}

void CSerial::Close()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_transport.reset();
    m_lostDevice.clear();
}

QString CSerial::LostDevice() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_lostDevice;
}

// Other transport failures leave the link open for another try. After this call m_transport may be
// null, so it must be tested again before use.
void CSerial::CloseIfGone()
{
    if (!m_transport || !m_transport->Gone())
        return;
    m_transport.reset();
    m_lostDevice = m_deviceName;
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
    if (!m_transport->Send(static_cast<const quint8*>(data), length, int(timeoutMs))) {
        CloseIfGone();
        return -1;
    }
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
    // One deadline covers all pieces, so a slow trickle of bytes cannot stretch the wait. A
    // Receive that gives 0 ends it with what has come so far.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto* bytes = static_cast<quint8*>(buffer);
    quint32 got = 0;
    while (got < count) {
        const long n = m_transport->Receive(bytes + got, count - got, int(MsLeft(deadline)));
        if (n < 0) {
            CloseIfGone();
            return -1;
        }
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
        m_transport->DiscardInput(Clock::now() + std::chrono::milliseconds(ReplyTimeoutMs(0, kMaxFrameLength)));
}

void CSerial::SetReplyAllowance(int ms)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // ReplyTimeoutMs casts this to unsigned, where a negative value would become a huge number.
    m_replyAllowanceMs = std::max(ms, 0);
}

int CSerial::ReplyAllowance() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_replyAllowanceMs;
}

// With 10 bits per character at 19200 baud, 8 bytes out and 9 back take 9 ms, so the default
// allowance makes 209 ms.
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
    // CheckReply reads request[1], and the first read may store five reply bytes whatever length
    // was asked for, hence the lower bounds.
    if (!m_transport || !request || !reply || requestLength < 2 || requestLength > kMaxFrameLength
        || replyLength < kExceptionLength || replyLength > kMaxFrameLength)
        return ERR_COMM;
    if (m_recovering && !WaitOutFailedReply())
        return ERR_COMM;
    // The gap comes before the deadline is set, so it takes nothing from the reply time. The
    // discard comes last before sending, so that old bytes are not read as the answer.
    WaitFrameGap();
    const quint32 timeoutMs = ReplyTimeoutMs(requestLength, replyLength);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    m_transport->DiscardInput(deadline);
    ErrType result = ERR_COMM;
    if (m_transport->Send(request, requestLength, int(MsLeft(deadline))))
        result = ReceiveReply(request, requestLength, reply, replyLength, deadline);
    else
        CloseIfGone();
    m_lineQuietFrom = Clock::now();
    if (result != ERR_OK) {
        // The reply may still come, whole or in part: the next request waits it out first.
        m_recovering = true;
        // Counted from the failure, a timeout of 209 ms keeps the next request back until 209 ms
        // have passed, and until 418 ms at most if the line never falls quiet.
        m_recoverWindow = std::chrono::milliseconds(timeoutMs);
        m_recoverUntil = m_lineQuietFrom + m_recoverWindow;
    }
    return result;
}

ErrType CSerial::ReceiveReply(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength,
                              Clock::time_point deadline)
{
    quint32 got = 0;
    // Five bytes are the shortest full reply, so an exception is recognised without waiting for
    // bytes that never come.
    if (Read(reply, kExceptionLength, &got, MsLeft(deadline)) < 0)
        return ERR_COMM;
    if (got < kExceptionLength)
        return ERR_TIMEOUT;
    // The second Read sets got afresh, so it is compared with rest alone: a 9-byte reply needs 4
    // more.
    const quint32 rest = reply[1] != request[1] ? 0 : replyLength - kExceptionLength;
    if (rest && Read(reply + kExceptionLength, rest, &got, MsLeft(deadline)) < 0)
        return ERR_COMM;
    if (rest && got < rest)
        return ERR_TIMEOUT;
    return CheckReply(request, requestLength, reply, replyLength);
}

ErrType CSerial::CheckReply(const quint8* request, quint32 requestLength, const quint8* reply, quint32 replyLength)
{
    const quint8 function = request[1];
    // A sound exception reply also gives ERR_OK; the caller tells it apart by the function byte.
    if (reply[1] != function)
        return CheckCrc(reply, kExceptionLength) ? ERR_OK : ERR_CRC;
    if (!CheckCrc(reply, replyLength))
        return ERR_CRC;
    // After a whole frame the CRC stays good over any zero bytes that follow (a broken line or a
    // BREAK reads as zeros), so a short reply padded that way is caught by its byte count.
    if (function == kReadHolding && requestLength >= 6) {
        // The count stands high byte first: 0 and 10 ask for ten registers, so reply[2] must be
        // 20.
        const quint32 registers = quint32(request[4]) << 8 | request[5];
        if (reply[2] != 2 * registers)
            return ERR_CRC;
    }
    return ERR_OK;
}

void CSerial::SleepUntil(Clock::time_point until)
{
    // The last stretch is spun out, yielding the processor meanwhile.
    constexpr auto kSpin = std::chrono::microseconds(200);
    if (until - Clock::now() > kSpin)
        std::this_thread::sleep_until(until - kSpin);
    while (Clock::now() < until)
        std::this_thread::yield();
}

// At 19200 baud with 10 bits per character the gap is 1823 microseconds; if that much has already
// passed, this returns at once.
void CSerial::WaitFrameGap()
{
    SleepUntil(m_lineQuietFrom + std::chrono::microseconds(m_line.FrameGapUs()));
}

// After a failed transaction the drive may still send its reply. As Modbus masters do, the next
// request first waits out one whole reply window after the failure and drops what arrives, until
// the line has been quiet for a frame gap (at most one more window, for a line that never stops).
bool CSerial::WaitOutFailedReply()
{
    m_recovering = false;
    const Clock::time_point hardStop = m_recoverUntil + m_recoverWindow;
    // Receive takes whole milliseconds, so the gap is rounded up: 1823 microseconds become 2 ms.
    const quint32 gapMs = std::max<quint32>(1, (m_line.FrameGapUs() + 999) / 1000);
    quint8 sink[kMaxFrameLength];
    for (;;) {
        // Until the window ends the wait is what is left of it, but at least a gap; afterwards it
        // is one gap at a time. The hard stop caps both and ends the loop at 0.
        const quint32 wait = std::min(std::max(MsLeft(m_recoverUntil), gapMs), MsLeft(hardStop));
        if (wait == 0)
            break;
        const long n = m_transport->Receive(sink, sizeof sink, int(wait));
        if (n < 0) {
            CloseIfGone();
            return false;
        }
        // Silence counts only once the window is over; bytes that arrive after that start another
        // gap.
        if (n == 0 && MsLeft(m_recoverUntil) == 0)
            break;
    }
    m_lineQuietFrom = Clock::now();
    return true;
}
