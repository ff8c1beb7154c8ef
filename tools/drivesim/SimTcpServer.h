#pragma once
// Serves the simulated drives over TCP, as a network module passes RTU frames: one connection at
// a time, the next one taken when it closes.
#include "SimServer.h"

#include <cstdint>
#include <string>

class SimTcpServer : public SimServer {
public:
    explicit SimTcpServer(DriveSimulator& sim);
    ~SimTcpServer() override;

    // Listens on the address and port (0 for any free port); false when it cannot.
    bool Listen(const std::string& address = "127.0.0.1", std::uint16_t port = 0);
    std::uint16_t Port() const { return m_port; }

protected:
    bool Ready() const override { return m_listener >= 0; }
    void Run() override;

private:
    int m_listener = -1;
    std::uint16_t m_port = 0;
};
