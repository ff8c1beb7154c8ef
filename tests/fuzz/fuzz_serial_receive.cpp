// The link's receive path: the reply read of a transaction and the wait-out after a failed one,
// over a socket pair that plays the drive. The input is a script of up to four transactions: a
// request byte (read of 1 to 8 registers, or a single write), a count of reply pieces, and each
// piece as a mode (sent as the request goes out, sent twice, or sent late, after the transaction
// ended), a length and its bytes.
#include "FuzzSupport.h"
#include "InverterLink.h"
#include "ModbusFrames.h"
#include "SerialTransport.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {
// The link's end of the pair. What the link sends goes nowhere; each send puts the pieces due at
// that request on the drive's end.
class ScriptedTransport : public SerialTransport {
public:
    ScriptedTransport(int fd, int drive)
        : SerialTransport(fd)
        , m_drive(drive)
    {
    }
    ~ScriptedTransport() override { ::close(m_drive); }

    void DiscardInput(std::chrono::steady_clock::time_point) override
    {
        quint8 sink[512];
        while (::recv(Fd(), sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
    }
    void Deliver(const QByteArray& bytes)
    {
        if (!bytes.isEmpty() && ::send(m_drive, bytes.constData(), size_t(bytes.size()), MSG_DONTWAIT) < 0)
            std::abort();
    }

    QByteArray dueAtSend;

protected:
    ssize_t WriteSome(const quint8*, size_t length) override
    {
        Deliver(dueAtSend);
        dueAtSend.clear();
        return ssize_t(length);
    }

private:
    int m_drive;
};

class ScriptedLink : public CInverterLink {
public:
    ScriptedTransport* Start()
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            std::abort();
        auto transport = std::make_unique<ScriptedTransport>(fds[0], fds[1]);
        ScriptedTransport* started = transport.get();
        // A fast line and no turn-around allowance keep each time-out to a millisecond or two.
        SerialLineSettings line;
        line.baud = 4000000;
        OpenTransport(std::move(transport), line);
        SetReplyAllowance(0);
        return started;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScriptedLink link;
    ScriptedTransport* drive = link.Start();
    size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : -1; };
    for (int transaction = 0; transaction < 4 && at < size; ++transaction) {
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
            const int mode = std::max(next(), 0) % 3;
            const size_t length = std::min<size_t>(size_t(std::max(next(), 0)) % 64, size - std::min(at, size));
            const QByteArray piece(reinterpret_cast<const char*>(data + at), qsizetype(length));
            at += length;
            if (mode == 2)
                late += piece;
            else
                drive->dueAtSend += mode == 1 ? piece + piece : piece;
        }
        quint8 reply[CSerial::kMaxFrameLength] = {};
        if (link.CommandSend(request, requestLength, reply, replyLength) == ERR_OK
            && link.CheckReply(request, requestLength, reply, replyLength) != ERR_OK)
            std::abort();
        drive->Deliver(late);
    }
    link.Close();
    return 0;
}
