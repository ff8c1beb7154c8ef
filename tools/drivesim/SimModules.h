#pragma once
// Network modules in front of the simulated drives. They answer the device search on a UDP port,
// take a new address when asked by their MAC, and carry RTU frames over TCP at their address.
// Everything listens on loopback addresses (127.x.y.z), so that tests never reach a network.
//
// Search request 00 00 00 F6; answer 30 bytes: 00 00 00 F7, zeros, the MAC in bytes 24 to 29,
// sent from the module's address. Address request 00 00 00 F8, MAC (6), new IPv4 (4); answer
// 00 00 00 F9, MAC, 0 taken or 1 refused. A module that took an address is silent for the
// address delay, then answers searches from the new address, where its TCP side listens too.
// As a real module does until it restarts, it may first go on answering searches (and serving
// TCP) at its old address for a while.
#include "DriveSimulator.h"
#include "SimTcpServer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SimModules {
public:
    using Mac = std::array<std::uint8_t, 6>;

    explicit SimModules(DriveSimulator& sim);
    ~SimModules();
    SimModules(const SimModules&) = delete;
    SimModules& operator=(const SimModules&) = delete;

    // "00-1a-2b-3c-4d-5e" (or with ':'); false when the text is no MAC address.
    static bool ParseMac(const std::string& text, Mac* mac);

    // Settings, before Start: the TCP port of every module (0: the first module takes a free one,
    // the others the same), how long a module stays at its old address after taking a new one,
    // the silence after that, and whether address requests are refused.
    void SetDataPort(std::uint16_t port) { m_dataPort = port; }
    void SetOldAddressMs(int ms) { m_oldAddressMs = ms; }
    void SetAddressDelayMs(int ms) { m_addressDelayMs = ms; }
    void SetRefuseAddresses(bool refuse) { m_refuse = refuse; }
    // Adds a module at a loopback address; false when the address is not loopback or cannot be
    // listened on.
    bool AddModule(const Mac& mac, const std::string& ip);

    // Takes requests at 127.0.0.1 and the port (0 for a free one); false when it cannot.
    bool Listen(std::uint16_t port = 0);
    std::uint16_t Port() const { return m_port; }
    std::uint16_t DataPort() const { return m_dataPort; }
    bool Start();
    void Stop();

    // The module's present address, empty for an unknown MAC.
    std::string ModuleIp(const Mac& mac) const;
    int SearchesSeen() const { return m_searches.load(); }
    int AddressRequestsSeen() const { return m_addressRequests.load(); }

private:
    struct Module {
        Mac mac{};
        std::string ip;
        int socket = -1;                  // answers go out from the module's address
        std::unique_ptr<SimTcpServer> tcp;
        std::int64_t silentUntilMs = 0;
        // The address it had, kept until oldUntilMs.
        int oldSocket = -1;
        std::unique_ptr<SimTcpServer> oldTcp;
        std::int64_t oldUntilMs = 0;
    };

    // Socket and TCP side at the address; false when either cannot be had.
    bool Place(Module& module, const std::string& ip);
    static void LeaveOldAddress(Module& module);
    void Run();
    void Handle(const std::uint8_t* bytes, long length, const void* sender);
    void AnswerSearch(const void* sender);
    void AnswerAddress(const std::uint8_t* bytes, const void* sender);

    DriveSimulator& m_sim;
    std::uint16_t m_dataPort = 0;
    int m_oldAddressMs = 0;
    int m_addressDelayMs = 1000;
    bool m_refuse = false;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_searches{0};
    std::atomic<int> m_addressRequests{0};
    mutable std::mutex m_lock;
    std::vector<Module> m_modules;
};
