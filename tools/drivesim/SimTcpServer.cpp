/*
 * Listen binds a non-blocking socket and must succeed before Start, since Ready depends on it. Run
 * then waits on the listener and the wake descriptor together, and hands each accepted client to
 * Serve before taking the next.
 */
#include "SimTcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SimTcpServer::SimTcpServer(DriveSimulator& sim)
    : SimServer(sim)
{
}

SimTcpServer::~SimTcpServer()
{
    // The thread must be joined first: it polls the listener and runs this class's Run.
    Stop();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool SimTcpServer::Listen(const std::string& address, std::uint16_t port)
{
    if (m_listener >= 0)
        return false;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1)
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    socklen_t size = sizeof at;
    // getsockname overwrites the requested address with the bound one, which turns port 0 into the
    // port actually given.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        ::close(fd);
        return false;
    }
    m_listener = fd;
    m_port = ntohs(at.sin_port);
    return true;
}

void SimTcpServer::Run()
{
    while (!Stopping()) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
        // After EINTR the freshly zeroed revents send the loop round again.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (Stopping())
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        // A client gone since the poll gives an error here instead of blocking.
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            continue;
        const int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const bool goOn = Serve(client);
        ::close(client);
        if (!goOn)
            return;
    }
}
