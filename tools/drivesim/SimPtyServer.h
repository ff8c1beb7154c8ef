#pragma once
// Serves the simulated drives on a pseudo-terminal: the program opens DevicePath() as its port.
#include "SimServer.h"

#include <string>

class SimPtyServer : public SimServer {
public:
    explicit SimPtyServer(DriveSimulator& sim);
    ~SimPtyServer() override;

    // Makes the pseudo-terminal; false when the system gives none.
    bool Open();
    // The terminal device to connect to ("/dev/pts/N").
    const std::string& DevicePath() const { return m_path; }

protected:
    bool Ready() const override { return m_master >= 0; }
    void Run() override;

private:
    int m_master = -1;
    // Held open so that the master side stays usable while no program has the port open.
    int m_slave = -1;
    std::string m_path;
};
