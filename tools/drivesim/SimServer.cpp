/*
 * Answers requests from a byte stream on a worker thread. The Run of a derived class calls Serve,
 * which gathers bytes in a SimFramer and hands complete frames to Answer; that gets the reply from
 * m_sim and sends it at the pace of the line through Pause and SendAll. False from these functions
 * tells the thread to finish, while true from Serve means that just this stream ended. The wake
 * byte stays in the pipe until the thread has joined, so later waits on the pipe return at once
 * too.
 */
#include "SimServer.h"

#include "SimFramer.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A frame of an unknown function ends when the line has been quiet this long.
constexpr int kQuietMs = 20;
constexpr int kSendTimeoutMs = 1000;
}

SimServer::SimServer(DriveSimulator& sim)
    : m_sim(sim)
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

SimServer::~SimServer()
{
    // A derived class must call Stop in its own destructor too: its Run may use its members, which
    // are gone by now.
    Stop();
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

bool SimServer::Start()
{
    if (m_thread.joinable() || m_wake[0] < 0 || !Ready())
        return false;
    m_stop = false;
    m_thread = std::thread([this] {
        // The pacing stands for the wire: its sleeps keep to the microsecond, without the
        // system's timer slack.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        Run();
    });
    return true;
}

void SimServer::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    const char wake = 1;
    while (::write(m_wake[1], &wake, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
    char sink[16];
    while (::read(m_wake[0], sink, sizeof sink) > 0) {
    }
}

bool SimServer::Pause(long long microseconds)
{
    if (microseconds <= 0)
        return !Stopping();
    pollfd p{m_wake[0], POLLIN, 0};
    timespec wait{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    while (::ppoll(&p, 1, &wait, nullptr) < 0 && errno == EINTR) {
    }
    return !Stopping();
}

bool SimServer::Serve(int fd)
{
    // A new framer per call keeps half a request from one connection out of the next.
    SimFramer framer;
    std::uint8_t buffer[512];
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, framer.Pending() ? kQuietMs : -1);
        if (Stopping())
            return false;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return true;
        }
        if (ready == 0) {
            if (!Answer(fd, framer.Flush()))
                return false;
            continue;
        }
        // Bytes that came before a hangup are read first.
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            if (n <= 0)
                return true;
            for (const std::vector<std::uint8_t>& frame : framer.Feed(buffer, std::size_t(n)))
                if (!Answer(fd, frame))
                    return false;
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            return true;
        }
    }
}

bool SimServer::Answer(int fd, const std::vector<std::uint8_t>& frame)
{
    if (frame.empty())
        return true;
    // A negative count sets no limit. With 2, two frames are handled and the third ends the
    // service; a frame that gets no reply counts too.
    const int answersLeft = m_answersLeft.load();
    if (answersLeft == 0) {
        m_unplugged = true;
        return false;
    }
    if (answersLeft > 0)
        m_answersLeft.store(answersLeft - 1);
    const DriveSimulator::Answer answer = m_sim.Handle(frame);
    if (answer.bytes.empty())
        return true;
    // At 9600 baud and 10 bits a character takes 1041666 ns, and the wait after an 8-byte request
    // is 11.5 of them, rounded up to 11980 microseconds. A baud of 0 turns the pacing off.
    const long long charNs = m_pacing.baud > 0 ? 1000000000LL * m_pacing.bitsPerChar / m_pacing.baud : 0;
    // The request has only now fully arrived on a real line, and its end is 3.5 characters of
    // silence.
    if (!Pause((charNs * (long long)(frame.size()) + charNs * 7 / 2 + 999) / 1000 + 1000LL * answer.delayMs))
        return false;
    if (!charNs)
        return SendAll(fd, answer.bytes.data(), answer.bytes.size());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < answer.bytes.size(); ++i) {
        // Due times count from the start and not from the last byte, so late wake-ups do not add
        // up. An overdue byte gives a wait of zero or less, and Pause then returns without
        // sleeping.
        const auto due = start + std::chrono::nanoseconds(charNs * (long long)(i + 1));
        const auto wait = std::chrono::ceil<std::chrono::microseconds>(due - std::chrono::steady_clock::now());
        if (!Pause(wait.count()) || !SendAll(fd, &answer.bytes[i], 1))
            return false;
    }
    return true;
}

bool SimServer::SendAll(int fd, const std::uint8_t* bytes, std::size_t length)
{
    std::size_t sent = 0;
    while (sent < length) {
        // A socket must not raise SIGPIPE when its peer has gone; a terminal is no socket.
        ssize_t n = ::send(fd, bytes + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(fd, bytes + sent, length - sent);
        if (n > 0) {
            sent += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return true;   // the peer is gone; the stream's end shows in Serve
        pollfd p{fd, POLLOUT, 0};
        // When no room appears within a second the rest of the reply is dropped, and the stream
        // stays in service unless the server is stopping.
        if (::poll(&p, 1, kSendTimeoutMs) <= 0)
            return !Stopping();
    }
    return !Stopping();
}
