// The link's receive path: the reply read of a transaction and the wait-out after a failed one,
// over a socket pair that plays the drive. The input is a script of up to four transactions: a
// request byte (read of 1 to 8 registers, or a single write), a count of reply pieces, and each
// piece as a mode (sent as the request goes out, sent twice, sent late, after the transaction
// ended, or sent as the request goes out and the drive then hangs up), a length and its bytes.
#include "FuzzSupport.h"
#include "InverterLink.h"
#include "ModbusFrames.h"
#include "SerialTransport.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {
// The drive's end of the pair and the pieces due at the next request. The fuzz input owns it, not
// the transport: the link deletes its transport when it takes the device for gone.
struct ScriptedDrive {
    ScriptedDrive()
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            std::abort();
        linkEnd = fds[0];
        driveEnd = fds[1];
    }
    ~ScriptedDrive() { ::close(driveEnd); }
    ScriptedDrive(const ScriptedDrive&) = delete;
    ScriptedDrive& operator=(const ScriptedDrive&) = delete;

    // A link that went away has closed its end; what is still due then goes nowhere.
    void Deliver(const QByteArray& bytes) const
    {
        if (!bytes.isEmpty())
            (void)::send(driveEnd, bytes.constData(), size_t(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
    }

    int linkEnd = -1;
    int driveEnd = -1;
    QByteArray dueAtSend;
    bool hangUpAtSend = false;
};

// The link's end of the pair. What the link sends goes nowhere; each send puts the pieces due at
// that request on the drive's end.
class ScriptedTransport : public SerialTransport {
public:
    explicit ScriptedTransport(ScriptedDrive& drive)
        : SerialTransport(drive.linkEnd)
        , m_drive(drive)
    {
    }

    void DiscardInput(std::chrono::steady_clock::time_point) override
    {
        quint8 sink[512];
        while (::recv(Fd(), sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
    }

protected:
    ssize_t WriteSome(const quint8*, size_t length) override
    {
        m_drive.Deliver(m_drive.dueAtSend);
        m_drive.dueAtSend.clear();
        if (m_drive.hangUpAtSend)
            ::shutdown(m_drive.driveEnd, SHUT_RDWR);
        return ssize_t(length);
    }

private:
    ScriptedDrive& m_drive;
};

class ScriptedLink : public CInverterLink {
public:
    void Start(ScriptedDrive& drive)
    {
        // A fast line and no turn-around allowance keep each time-out to a millisecond or two.
        SerialLineSettings line;
        line.baud = 4000000;
        OpenTransport(std::make_unique<ScriptedTransport>(drive), line);
        SetReplyAllowance(0);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScriptedLink link;
    ScriptedDrive drive;
    link.Start(drive);
    size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : -1; };
    for (int transaction = 0; transaction < 4 && at < size && link.IsOpen(); ++transaction) {
        const int kind = next();
        quint8 request[CSerial::kMaxFrameLength] = {};
        quint32 requestLength = 0;
        quint32 replyLength = 0;
        if (kind & 1) {
            requestLength = BuildWriteSingleRequest(1, 0x2502, 0x1234, request);
            replyLength = kWriteReplyLength;
        } else {
            const int count = 1 + (kind >> 1) % 8;
            requestLength = BuildReadRequest(1, 0x0D00, quint16(count), request);
            replyLength = ReadReplyLength(count);
        }
        QByteArray late;
        const int pieces = std::max(next(), 0) % 4;
        for (int p = 0; p < pieces && at < size; ++p) {
            const int mode = std::max(next(), 0) % 4;
            const size_t length = std::min<size_t>(size_t(std::max(next(), 0)) % 64, size - std::min(at, size));
            const QByteArray piece(reinterpret_cast<const char*>(data + at), qsizetype(length));
            at += length;
            if (mode == 2)
                late += piece;
            else
                drive.dueAtSend += mode == 1 ? piece + piece : piece;
            drive.hangUpAtSend = drive.hangUpAtSend || mode == 3;
        }
        quint8 reply[CSerial::kMaxFrameLength] = {};
        if (link.CommandSend(request, requestLength, reply, replyLength) == ERR_OK
            && link.CheckReply(request, requestLength, reply, replyLength) != ERR_OK)
            std::abort();
        drive.Deliver(late);
    }
    link.Close();
    return 0;
}
