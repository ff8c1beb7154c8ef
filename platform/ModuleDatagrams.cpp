/*
 * Checks and decodes the modules' answers and carries datagrams over one IPv4 UDP socket. Open has
 * to succeed first, since SendTo and Receive fail without a descriptor. Receive returns the raw
 * bytes with their length, which the parse functions test before they read a fixed offset.
 * Deadlines are absolute values of ModuleClockMs, not durations.
 */
#include "ModuleDatagrams.h"

#include "AsciiDigits.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int HexDigit(QChar c)
{
    // A character outside Latin-1 becomes 0 here and so ends as -1.
    const char ch = c.toLatin1();
    if (IsAsciiDigit(ch))
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}
} // namespace

QString MacText(const quint8* b)
{
    return QString::asprintf("%.2x-%.2x-%.2x-%.2x-%.2x-%.2x", b[0], b[1], b[2], b[3], b[4], b[5]);
}

bool ParseSearchAnswer(const quint8* datagram, int length, QString* mac)
{
    using namespace ModuleProtocol;
    // The length test must come first: the MAC is read from bytes 24 to 29, which exist only from
    // 30 bytes on.
    if (length < kSearchAnswerMinLength || datagram[3] != kSearchAnswer)
        return false;
    *mac = MacText(datagram + kMacOffsetInSearchAnswer);
    return true;
}

int ParseAddressAnswer(const quint8* datagram, int length, const ModuleMacBytes& mac)
{
    using namespace ModuleProtocol;
    if (length < kAddressAnswerLength || datagram[3] != kAddressAnswer
        || std::memcmp(datagram + 4, mac.data(), mac.size()) != 0)
        return -1;
    // Any verdict byte other than 0 counts as a refusal.
    return datagram[10] == kAddressTaken ? 1 : 0;
}

bool ParseMacText(const QString& text, ModuleMacBytes* bytes)
{
    const QString t = text.trimmed();
    // Six pairs of digits and five separators make 17 characters.
    if (t.size() != 17)
        return false;
    for (int i = 0; i < 6; ++i) {
        // Pair i sits at 3i and 3i+1 with its separator just before: for i = 2, digits at 6 and 7,
        // separator at 5. Each separator is tested alone, so '-' and ':' may be mixed.
        if (i > 0 && t[3 * i - 1] != QLatin1Char('-') && t[3 * i - 1] != QLatin1Char(':'))
            return false;
        const int high = HexDigit(t[3 * i]);
        const int low = HexDigit(t[3 * i + 1]);
        // Earlier pairs are already stored by now, so the bytes mean something only when the
        // result is true.
        if (high < 0 || low < 0)
            return false;
        (*bytes)[size_t(i)] = quint8(high << 4 | low);
    }
    return true;
}

qint64 ModuleClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ModuleSocket::~ModuleSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ModuleSocket::Open(quint16 localPort)
{
    if (m_fd >= 0)
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(localPort);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Without SO_BROADCAST the system refuses to send to a broadcast address.
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0
        || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool ModuleSocket::SendTo(const ModuleNetSettings& settings, const quint8* bytes, int length)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(settings.port);
    // inet_pton takes dotted numeric addresses only; a host name fails here.
    if (m_fd < 0 || settings.port == 0 || ::inet_pton(AF_INET, settings.address.toLatin1().constData(), &target.sin_addr) != 1)
        return false;
    return ::sendto(m_fd, bytes, size_t(length), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) == length;
}

int ModuleSocket::Receive(quint8* buffer, sockaddr_in* sender, qint64 deadlineMs)
{
    if (m_fd < 0)
        return -1;
    for (;;) {
        // Worked out anew on each pass, so a signal does not lengthen the wait: interrupted 200 ms
        // into a 500 ms wait, poll gets the remaining 300.
        const qint64 left = deadlineMs - ModuleClockMs();
        if (left <= 0)
            return -1;
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return -1;
        socklen_t size = sizeof *sender;
        // The buffer needs room for kMaxDatagram bytes; the rest of a longer datagram is lost. An
        // empty datagram returns 0, not -1.
        const ssize_t n = ::recvfrom(m_fd, buffer, ModuleProtocol::kMaxDatagram, 0, reinterpret_cast<sockaddr*>(sender), &size);
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 ? -1 : int(n);
    }
}
