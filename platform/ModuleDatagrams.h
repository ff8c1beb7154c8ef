#pragma once
// The network modules' UDP side: the search that finds them and the request that gives one a new
// address, both on one port. Where the datagrams go and how long answers are awaited are
// settings, so that a module simulator on the loopback interface can stand in for the network.
//
// Search request, 4 bytes: 00 00 00 F6. Answer: byte 3 F7, the module's MAC in bytes 24 to 29;
// an answer shorter than 30 bytes is no answer.
// Address request, 14 bytes: 00 00 00 F8, the module's MAC (6 bytes), the new IPv4 address
// (4 bytes, first part first). Answer of the module with that MAC, 11 bytes: 00 00 00 F9, its MAC,
// then 0 when it takes the address or 1 when it refuses it. The module answers searches from its
// new address once it has taken it.
#include <QString>
#include <QtGlobal>
#include <array>
#include <netinet/in.h>
#include <vector>

using ModuleMacBytes = std::array<quint8, 6>;

namespace ModuleProtocol {
constexpr quint8 kSearchRequest = 0xF6;
constexpr quint8 kSearchAnswer = 0xF7;
constexpr quint8 kAddressRequest = 0xF8;
constexpr quint8 kAddressAnswer = 0xF9;
constexpr int kMacOffsetInSearchAnswer = 24;
constexpr int kSearchAnswerMinLength = 30;
constexpr int kAddressRequestLength = 14;
constexpr int kAddressAnswerLength = 11;
constexpr quint8 kAddressTaken = 0;
constexpr quint8 kAddressRefused = 1;
// At most this many bytes of a datagram are read.
constexpr int kMaxDatagram = 1024;
} // namespace ModuleProtocol

struct ModuleNetSettings {
    static constexpr quint16 kDefaultPort = 30718;
    static constexpr int kDefaultWaitMs = 500;
    static constexpr int kMaxWaitMs = 10000;

    // Where the requests go: the broadcast address of the local segment.
    QString address = QStringLiteral("255.255.255.255");
    quint16 port = kDefaultPort;
    // The port the answers come back to; 0 takes any free port.
    quint16 localPort = kDefaultPort;
    // How long the search waits for one more answer, and an address request for its answer.
    int waitMs = kDefaultWaitMs;
};

// "%.2x-%.2x-%.2x-%.2x-%.2x-%.2x" of the six bytes.
QString MacText(const quint8* bytes);
// The six bytes of a MAC text (two hexadecimal digits each, joined by '-' or ':'); false when
// the text is no MAC address.
bool ParseMacText(const QString& text, ModuleMacBytes* bytes);

// The module's MAC text of a search answer; false when the datagram is none (too short, or
// another kind: the search request itself comes back when it went to our own port).
bool ParseSearchAnswer(const quint8* datagram, int length, QString* mac);
// What the module with that MAC answered to an address request: 1 it takes the address, 0 it
// refuses it, -1 when the datagram is not its answer (searches, answers meant for others).
int ParseAddressAnswer(const quint8* datagram, int length, const ModuleMacBytes& mac);

// One datagram socket on 0.0.0.0 with broadcast allowed; closed with the object.
class ModuleSocket {
public:
    ModuleSocket() = default;
    ~ModuleSocket();
    ModuleSocket(const ModuleSocket&) = delete;
    ModuleSocket& operator=(const ModuleSocket&) = delete;

    // Makes and binds the socket; false when either fails.
    bool Open(quint16 localPort);
    // Sends the bytes to the settings' address and port; false when that is no IPv4 address or
    // sending fails.
    bool SendTo(const ModuleNetSettings& settings, const quint8* bytes, int length);
    // Waits until the deadline for one datagram; its length (up to kMaxDatagram bytes into the
    // buffer) and sender, or -1 when nothing came in time or receiving failed.
    int Receive(quint8* buffer, sockaddr_in* sender, qint64 deadlineMs);

private:
    int m_fd = -1;
};

// Milliseconds of a monotonic clock, for the deadlines above.
qint64 ModuleClockMs();
