#pragma once
// Serves a DriveSimulator on a byte stream from a thread of its own: the requests are cut into
// frames, handed to the simulator and answered, optionally paced at a baud rate so that the
// replies take as long as they would on the wire.
#include "DriveSimulator.h"

#include <atomic>
#include <thread>

struct SimPacing {
    int baud = 0;          // 0: replies go out at once
    int bitsPerChar = 10;  // start, data, parity and stop bits
};

class SimServer {
public:
    explicit SimServer(DriveSimulator& sim);
    virtual ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Set before Start.
    void SetPacing(const SimPacing& pacing) { m_pacing = pacing; }
    // The device answers this many more requests and goes away at the next one, unanswered, as
    // a pulled adapter or a module switched off. Negative: never (the default).
    void SetUnplugAfter(int requests) { m_answersLeft.store(requests); }
    // True once the device went away; the server then serves no more.
    bool Unplugged() const { return m_unplugged.load(); }
    // Starts the serving thread; false when it runs already or the server is not set up.
    bool Start();
    // Stops and joins the thread; harmless when it does not run.
    void Stop();

protected:
    virtual bool Ready() const = 0;
    virtual void Run() = 0;
    // Serves one stream until it ends (true) or the server stops (false).
    bool Serve(int fd);
    // Waits; false when the server stops meanwhile.
    bool Pause(long long microseconds);
    int WakeFd() const { return m_wake[0]; }
    bool Stopping() const { return m_stop.load(); }

private:
    bool Answer(int fd, const std::vector<std::uint8_t>& frame);
    bool SendAll(int fd, const std::uint8_t* bytes, std::size_t length);

    DriveSimulator& m_sim;
    SimPacing m_pacing;
    std::atomic<int> m_answersLeft{-1};
    std::atomic<bool> m_unplugged{false};
    std::thread m_thread;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
};
