/*
 * Moves bytes over one file descriptor against a deadline. Send and Receive turn their timeout
 * into a fixed end time, so retries and interrupted waits share the same allowance. Send writes
 * first and polls only when nothing was taken, while Receive polls first and reads once.
 * NoteFailure sorts the errors they pass on and sets the flag behind Gone, which is never cleared
 * again.
 */
#include "SerialTransport.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait forever"; with 0 it still looks
// once, so input that is already there is found after the deadline.
int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}
} // namespace

SerialTransport::SerialTransport(int fd)
    : m_fd(fd)
{
}

SerialTransport::~SerialTransport()
{
    ::close(m_fd);
}

void SerialTransport::NoteFailure(int error, short pollEvents)
{
    switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case EPIPE:
    case ECONNRESET:
    case ENOTCONN:
        m_gone = true;
        break;
    default:
        // With pollEvents 0 an unlisted error leaves the flag as it was.
        m_gone = m_gone || (pollEvents & (POLLHUP | POLLERR)) != 0;
    }
}

ssize_t SerialTransport::WriteSome(const quint8* data, size_t length)
{
    return ::write(m_fd, data, length);
}

bool SerialTransport::Send(const quint8* data, size_t length, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t sent = 0;
    while (sent < length) {
        const ssize_t n = WriteSome(data + sent, length - sent);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            NoteFailure(errno, 0);
            return false;
        }
        pollfd p{m_fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, MsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            NoteFailure(0, p.revents);
        if (ready <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
    }
    return true;
}

long SerialTransport::Receive(quint8* buffer, size_t max, int timeoutMs)
{
    if (max == 0)
        return 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, MsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return -1;
        if (ready == 0)
            return 0;
        // Input is tested before a hang-up, so bytes that arrived before the peer closed are still
        // delivered.
        if (p.revents & POLLIN) {
            const ssize_t n = ::read(m_fd, buffer, max);
            if (n > 0)
                return long(n);
            // Readiness can vanish between poll and read; the loop then waits out the same
            // deadline.
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            // The end of the stream: a connection closed, or a terminal hung up.
            NoteFailure(n == 0 ? EPIPE : errno, p.revents);
            return -1;
        }
        NoteFailure(0, p.revents);
        return -1;
    }
}
