/*
 * Plays network modules on loopback: one thread answers the UDP requests, and a TCP server per
 * module carries the data. Run takes datagrams from m_listener, Handle sorts them by their fourth
 * byte, and AnswerSearch and AnswerAddress reply from the sockets of the modules. Place gives a
 * module its sockets, both when it is added and when it moves. Listen must succeed before Start.
 * m_lock guards m_modules, which the thread and the callers share.
 */
#include "SimModules.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::uint8_t kSearchRequest = 0xF6;
constexpr std::uint8_t kSearchAnswer = 0xF7;
constexpr std::uint8_t kAddressRequest = 0xF8;
constexpr std::uint8_t kAddressAnswer = 0xF9;
constexpr int kSearchAnswerLength = 30;
constexpr int kMacOffset = 24;
constexpr int kAddressRequestLength = 14;
constexpr int kAddressAnswerLength = 11;

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool LoopbackAddress(const std::string& ip, in_addr* out)
{
    return ::inet_pton(AF_INET, ip.c_str(), out) == 1 && (ntohl(out->s_addr) >> 24) == 127;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

SimModules::SimModules(DriveSimulator& sim)
    : m_sim(sim)
{
    // Start refuses to run without the pipe. Its ends do not block, so that Stop can read it
    // empty.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

SimModules::~SimModules()
{
    // The thread uses the sockets that are closed below, so it ends first.
    Stop();
    for (Module& module : m_modules) {
        LeaveOldAddress(module);
        if (module.tcp)
            module.tcp->Stop();
        if (module.socket >= 0)
            ::close(module.socket);
    }
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool SimModules::ParseMac(const std::string& text, Mac* mac)
{
    if (text.size() != 17)
        return false;
    for (size_t i = 0; i < 6; ++i) {
        const int high = HexDigit(text[3 * i]);
        const int low = HexDigit(text[3 * i + 1]);
        // The last pair has no separator after it. On failure *mac may already hold the pairs
        // before the bad one.
        if (high < 0 || low < 0 || (i < 5 && text[3 * i + 2] != '-' && text[3 * i + 2] != ':'))
            return false;
        (*mac)[i] = std::uint8_t(high << 4 | low);
    }
    return true;
}

// Opens both sockets at the new address before it touches the present one, so a failure to open
// them leaves the module where it is. By then an older address that was still kept has been given
// up. The UDP port stays 0, which lets the system choose one.
bool SimModules::Place(Module& module, const std::string& ip)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    if (!LoopbackAddress(ip, &at.sin_addr))
        return false;
    // A second move gives up the first old address, which may be the one asked for now.
    LeaveOldAddress(module);
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        ::close(fd);
        return false;
    }
    auto tcp = std::make_unique<SimTcpServer>(m_sim);
    if (!tcp->Listen(ip, m_dataPort) || !tcp->Start()) {
        ::close(fd);
        return false;
    }
    if (m_dataPort == 0)
        m_dataPort = tcp->Port();
    // A module that is being added has no socket yet and takes the other branch.
    if (m_oldAddressMs > 0 && module.socket >= 0) {
        module.oldSocket = module.socket;
        module.oldTcp = std::move(module.tcp);
        // No timer runs for this: AnswerSearch looks at the deadline when a search arrives.
        module.oldUntilMs = NowMs() + m_oldAddressMs;
    } else {
        if (module.tcp)
            module.tcp->Stop();
        if (module.socket >= 0)
            ::close(module.socket);
    }
    module.socket = fd;
    module.tcp = std::move(tcp);
    module.ip = ip;
    return true;
}

void SimModules::LeaveOldAddress(Module& module)
{
    if (module.oldTcp)
        module.oldTcp->Stop();
    module.oldTcp.reset();
    if (module.oldSocket >= 0)
        ::close(module.oldSocket);
    module.oldSocket = -1;
}

bool SimModules::AddModule(const Mac& mac, const std::string& ip)
{
    std::lock_guard<std::mutex> hold(m_lock);
    Module module;
    module.mac = mac;
    if (!Place(module, ip))
        return false;
    m_modules.push_back(std::move(module));
    return true;
}

bool SimModules::Listen(std::uint16_t port)
{
    if (m_listener >= 0)
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    // For port 0 the system picks the port, and getsockname reads it back.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        ::close(fd);
        return false;
    }
    m_listener = fd;
    m_port = ntohs(at.sin_port);
    return true;
}

bool SimModules::Start()
{
    if (m_thread.joinable() || m_listener < 0 || m_wake[0] < 0)
        return false;
    // An earlier Stop left the flag set, and Run would return at once.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void SimModules::Stop()
{
    if (!m_thread.joinable())
        return;
    // The flag is set before the byte is written, so that Run sees it when poll wakes.
    m_stop = true;
    const char wake = 1;
    while (::write(m_wake[1], &wake, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
    char sink[16];
    // Run never reads the pipe, so a byte left here would make poll in the next run return at
    // once, over and over.
    while (::read(m_wake[0], sink, sizeof sink) > 0) {
    }
}

std::string SimModules::ModuleIp(const Mac& mac) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (const Module& module : m_modules)
        if (module.mac == mac)
            return module.ip;
    return std::string();
}

void SimModules::Run()
{
    std::uint8_t buffer[1500];
    while (!m_stop) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // After EINTR revents is still 0, and the loop starts again.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (m_stop)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        const long n = ::recvfrom(m_listener, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &size);
        // The shortest request is three zeros and the code in byte 3. The length test also drops a
        // failed recvfrom, which gives -1.
        if (n >= 4 && buffer[0] == 0 && buffer[1] == 0 && buffer[2] == 0)
            Handle(buffer, n, &sender);
    }
}

void SimModules::Handle(const std::uint8_t* bytes, long length, const void* sender)
{
    if (bytes[3] == kSearchRequest) {
        ++m_searches;
        AnswerSearch(sender);
    } else if (bytes[3] == kAddressRequest && length >= kAddressRequestLength) {
        ++m_addressRequests;
        AnswerAddress(bytes, sender);
    }
}

void SimModules::AnswerSearch(const void* sender)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const std::int64_t now = NowMs();
    for (Module& module : m_modules) {
        if (module.oldSocket >= 0 && now >= module.oldUntilMs)
            LeaveOldAddress(module);
        const int from = module.oldSocket >= 0 ? module.oldSocket : module.socket;
        // With 500 ms at the old address and a delay of 1000 ms, the module answers from the old
        // one until 500, is silent until 1500 and then answers from the new one.
        if (module.oldSocket < 0 && now < module.silentUntilMs)
            continue;
        std::uint8_t answer[kSearchAnswerLength] = {0, 0, 0, kSearchAnswer};
        std::memcpy(answer + kMacOffset, module.mac.data(), module.mac.size());
        ::sendto(from, answer, sizeof answer, 0, static_cast<const sockaddr*>(sender), sizeof(sockaddr_in));
    }
}

void SimModules::AnswerAddress(const std::uint8_t* bytes, const void* sender)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (Module& module : m_modules) {
        if (std::memcmp(bytes + 4, module.mac.data(), module.mac.size()) != 0)
            continue;
        in_addr address{};
        // The bytes are in network order already, as s_addr needs them.
        std::memcpy(&address.s_addr, bytes + 10, 4);
        char ip[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &address, ip, sizeof ip);
        // The answer goes out from the old address, before the module moves.
        const int oldSocket = ::dup(module.socket);
        // Place may close module.socket, which is why the answer uses a duplicate. A request for
        // the address the module already has counts as taken without opening anything, unless
        // addresses are refused.
        const bool taken = !m_refuse && (ip == module.ip || Place(module, ip));
        if (taken)
            module.silentUntilMs = NowMs() + (module.oldSocket >= 0 ? m_oldAddressMs : 0) + m_addressDelayMs;
        std::uint8_t answer[kAddressAnswerLength] = {0, 0, 0, kAddressAnswer};
        std::memcpy(answer + 4, module.mac.data(), module.mac.size());
        answer[10] = taken ? 0 : 1;
        if (oldSocket >= 0) {
            ::sendto(oldSocket, answer, sizeof answer, 0, static_cast<const sockaddr*>(sender), sizeof(sockaddr_in));
            ::close(oldSocket);
        }
        // The first module with the MAC settles the request; an unknown MAC gets no answer.
        return;
    }
}
