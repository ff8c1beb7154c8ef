#include "SerialTcpTransport.h"

#include <algorithm>
#include <cerrno>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

std::unique_ptr<SerialTransport> SerialTcpTransport::Connect(const sockaddr_in& module, quint16 port, int timeoutMs)
{
    if (module.sin_addr.s_addr == htonl(INADDR_ANY) || port == 0)
        return nullptr;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    sockaddr_in target = module;
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::poll(&p, 1, timeoutMs) == 1
            && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (!connected) {
        ::close(fd);
        return nullptr;
    }
    // A request is one small write; it must go out at once, not wait for more.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return std::unique_ptr<SerialTransport>(new SerialTcpTransport(fd));
}

SerialTcpTransport::SerialTcpTransport(int fd)
    : SerialTransport(fd)
{
}

// A socket has no flush: what is queued now is read and dropped, and nothing that arrives
// meanwhile, so a peer that streams without pause cannot hold the link.
void SerialTcpTransport::DiscardInput(std::chrono::steady_clock::time_point deadline)
{
    int queued = 0;
    if (::ioctl(Fd(), FIONREAD, &queued) != 0)
        return;
    quint8 sink[4096];
    while (queued > 0 && std::chrono::steady_clock::now() < deadline) {
        const ssize_t n = ::recv(Fd(), sink, std::min(sizeof sink, size_t(queued)), MSG_DONTWAIT);
        if (n <= 0)
            return;
        queued -= int(n);
    }
}

ssize_t SerialTcpTransport::WriteSome(const quint8* data, size_t length)
{
    return ::send(Fd(), data, length, MSG_NOSIGNAL);
}
