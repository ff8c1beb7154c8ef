// drivesim: simulated drives on a pseudo-terminal (and, on request, over TCP), until stopped.
//   drivesim [--stations 1,2,5-7] [--model 1205] [--version 1000] [--baud N [--char-bits 10]]
//            [--tcp PORT] [--log FILE|-] [--factory PARAM.DAT] [--wave REG:LOW:HIGH:PERIOD_MS]...
//            [--fault CODE[@SECONDS]] [--set GG-PP=VALUE]...
//            [--module MAC[@IP]]... [--search-port PORT] [--old-address MS] [--address-delay MS]
//            [--refuse-address 0|1] [--unplug-after N]
// The first output line is the terminal device to connect to; with --tcp the second line is
// "tcp 127.0.0.1:PORT". --baud paces the replies at that rate; --log writes every request;
// --factory gives the drives the factory values of a parameter definition file; each --wave makes
// one register of every drive follow a sine wave from LOW to HIGH and back over PERIOD_MS
// (for example --wave 0x2524:0:5000:4000 swings the output frequency between 0 and 50 Hz);
// --fault trips every drive with that fault code, at once or SECONDS after the start.
// Each --set gives parameter GG-PP of every drive that register value, after the factory values
// (for example --set 00-02=2 --set 00-05=5 lets the link run the drives and set their frequency).
// --module puts a network module in front of the drives, at a loopback address (127.0.0.1 when
// none is given), with its TCP side at the --tcp port (10001 when none is given); the modules
// answer the device search at 127.0.0.1 and the search port (30719 when none is given: 30718 is
// the port the program itself takes for the answers, on every address of the machine). After
// taking a new address a module goes on answering (and serving TCP) at its old address for the
// --old-address time (0 ms), as a real module does until it restarts, and is then silent for the
// address delay (1000 ms) before it answers from the new one. The output then has a line
// "search 127.0.0.1:PORT" and one "module MAC IP:PORT" for each module.
// --unplug-after makes the device go away after answering N requests, at the next one, as a
// pulled USB adapter: the terminal hangs up (and a TCP connection closes).
#include "DriveSimulator.h"
#include "FactoryValues.h"
#include "SimModules.h"
#include "SimPtyServer.h"
#include "SimTcpServer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <utility>
#include <vector>

namespace {
int Usage(const char* message)
{
    std::fprintf(stderr, "drivesim: %s\nusage: drivesim [--stations 1,2,5-7] [--model CODE] [--version N] "
                         "[--baud N [--char-bits N]] [--tcp PORT] [--log FILE|-] [--factory FILE] "
                         "[--wave REG:LOW:HIGH:PERIOD_MS]... [--fault CODE[@SECONDS]] [--set GG-PP=VALUE]...\n"
                         "       [--module MAC[@IP]]... [--search-port PORT] [--old-address MS] [--address-delay MS]\n"
                         "       [--refuse-address 0|1] [--unplug-after N]\n",
                 message);
    return 2;
}

bool Number(const char* text, long low, long high, long* out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < low || value > high)
        return false;
    *out = value;
    return true;
}

bool Stations(const std::string& text, std::vector<int>* out)
{
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        const size_t dash = part.find('-');
        long low = 0;
        long high = 0;
        if (dash == std::string::npos) {
            if (!Number(part.c_str(), 1, 247, &low))
                return false;
            high = low;
        } else if (!Number(part.substr(0, dash).c_str(), 1, 247, &low)
                   || !Number(part.substr(dash + 1).c_str(), low, 247, &high)) {
            return false;
        }
        for (long s = low; s <= high; ++s)
            out->push_back(int(s));
        at = comma + 1;
    }
    return !out->empty();
}

// GG-PP=VALUE: the register of parameter GG-PP (groups 00 to 13) and its value.
bool Setting(const std::string& text, std::pair<std::uint16_t, std::uint16_t>* out)
{
    const size_t dash = text.find('-');
    const size_t equals = text.find('=');
    long group = 0;
    long number = 0;
    long value = 0;
    if (dash == std::string::npos || equals == std::string::npos || equals < dash
        || !Number(text.substr(0, dash).c_str(), 0, 13, &group)
        || !Number(text.substr(dash + 1, equals - dash - 1).c_str(), 0, 99, &number)
        || !Number(text.substr(equals + 1).c_str(), 0, 65535, &value))
        return false;
    *out = {std::uint16_t(group * 256 + number), std::uint16_t(value)};
    return true;
}

// CODE or CODE@SECONDS.
bool Trip(const std::string& text, long* code, long* afterMs)
{
    const size_t at = text.find('@');
    long seconds = 0;
    if (!Number(text.substr(0, at).c_str(), 1, 65535, code))
        return false;
    if (at != std::string::npos && !Number(text.substr(at + 1).c_str(), 0, 86400, &seconds))
        return false;
    *afterMs = seconds * 1000;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int> stations;
    long model = 1205;
    long version = 1000;
    long baud = 0;
    long charBits = 10;
    long tcpPort = -1;
    std::string logPath;
    std::string factoryPath;
    std::vector<SimWaveform> waves;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> settings;
    long faultCode = 0;
    long faultAfterMs = 0;
    struct ModuleOption {
        SimModules::Mac mac;
        std::string ip;
    };
    std::vector<ModuleOption> modules;
    long searchPort = 30719;
    long oldAddress = 0;
    long addressDelay = 1000;
    long refuseAddress = 0;
    long unplugAfter = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage(("missing value of " + option).c_str());
        const char* value = argv[++i];
        bool ok = true;
        if (option == "--stations")
            ok = Stations(value, &stations);
        else if (option == "--model")
            ok = Number(value, 0, 65535, &model);
        else if (option == "--version")
            ok = Number(value, 0, 65535, &version);
        else if (option == "--baud")
            ok = Number(value, 1, 4000000, &baud);
        else if (option == "--char-bits")
            ok = Number(value, 7, 12, &charBits);
        else if (option == "--tcp")
            ok = Number(value, 0, 65535, &tcpPort);
        else if (option == "--log")
            logPath = value;
        else if (option == "--factory")
            factoryPath = value;
        else if (option == "--wave")
            ok = SimWaveform::Parse(value, &waves.emplace_back());
        else if (option == "--set")
            ok = Setting(value, &settings.emplace_back());
        else if (option == "--fault")
            ok = Trip(value, &faultCode, &faultAfterMs);
        else if (option == "--module") {
            const std::string text = value;
            const size_t at = text.find('@');
            ModuleOption module{{}, at == std::string::npos ? "127.0.0.1" : text.substr(at + 1)};
            ok = SimModules::ParseMac(text.substr(0, at), &module.mac);
            modules.push_back(module);
        } else if (option == "--search-port")
            ok = Number(value, 0, 65535, &searchPort);
        else if (option == "--old-address")
            ok = Number(value, 0, 600000, &oldAddress);
        else if (option == "--address-delay")
            ok = Number(value, 0, 600000, &addressDelay);
        else if (option == "--refuse-address")
            ok = Number(value, 0, 1, &refuseAddress);
        else if (option == "--unplug-after")
            ok = Number(value, 0, 1000000000, &unplugAfter);
        else
            return Usage(("unknown option " + option).c_str());
        if (!ok)
            return Usage(("bad value of " + option).c_str());
    }
    if (stations.empty())
        stations.push_back(1);

    // SIGINT and SIGTERM are taken by sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    DriveSimulator sim(stations, int(model), int(version));
    if (!factoryPath.empty() && !LoadFactoryValues(factoryPath, sim, stations))
        return Usage(("no parameters in " + factoryPath).c_str());
    for (const auto& [reg, value] : settings)
        for (int station : stations)
            sim.SetRegister(station, reg, value);
    for (const SimWaveform& wave : waves)
        for (int station : stations)
            sim.SetWaveform(station, wave);
    if (faultCode)
        for (int station : stations)
            sim.TripDrive(station, std::uint16_t(faultCode), int(faultAfterMs));
    std::FILE* log = nullptr;
    if (logPath == "-")
        log = stdout;
    else if (!logPath.empty() && !(log = std::fopen(logPath.c_str(), "w")))
        return Usage(("cannot write " + logPath).c_str());
    std::mutex logLock;
    if (log)
        sim.SetLogSink([log, &logLock](const SimLogEntry& entry) {
            std::lock_guard<std::mutex> hold(logLock);
            std::fprintf(log, "%s\n", entry.Text().c_str());
            std::fflush(log);
        });

    const SimPacing pacing{int(baud), int(charBits)};
    SimPtyServer pty(sim);
    pty.SetPacing(pacing);
    pty.SetUnplugAfter(int(unplugAfter));
    if (!pty.Open() || !pty.Start()) {
        std::fprintf(stderr, "drivesim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::unique_ptr<SimTcpServer> tcp;
    std::unique_ptr<SimModules> network;
    if (!modules.empty()) {
        network = std::make_unique<SimModules>(sim);
        network->SetDataPort(std::uint16_t(tcpPort >= 0 ? tcpPort : 10001));
        network->SetOldAddressMs(int(oldAddress));
        network->SetAddressDelayMs(int(addressDelay));
        network->SetRefuseAddresses(refuseAddress != 0);
        for (const ModuleOption& module : modules) {
            if (!network->AddModule(module.mac, module.ip)) {
                std::fprintf(stderr, "drivesim: cannot place a module at %s\n", module.ip.c_str());
                return 1;
            }
        }
        if (!network->Listen(std::uint16_t(searchPort)) || !network->Start()) {
            std::fprintf(stderr, "drivesim: cannot take searches on port %ld\n", searchPort);
            return 1;
        }
    } else if (tcpPort >= 0) {
        tcp = std::make_unique<SimTcpServer>(sim);
        tcp->SetPacing(pacing);
        tcp->SetUnplugAfter(int(unplugAfter));
        if (!tcp->Listen("127.0.0.1", std::uint16_t(tcpPort)) || !tcp->Start()) {
            std::fprintf(stderr, "drivesim: cannot listen on port %ld\n", tcpPort);
            return 1;
        }
    }
    {
        std::lock_guard<std::mutex> hold(logLock);
        std::printf("%s\n", pty.DevicePath().c_str());
        if (tcp)
            std::printf("tcp 127.0.0.1:%u\n", unsigned(tcp->Port()));
        if (network) {
            std::printf("search 127.0.0.1:%u\n", unsigned(network->Port()));
            for (const ModuleOption& module : modules) {
                const SimModules::Mac& m = module.mac;
                std::printf("module %.2x-%.2x-%.2x-%.2x-%.2x-%.2x %s:%u\n", m[0], m[1], m[2], m[3], m[4], m[5],
                            network->ModuleIp(m).c_str(), unsigned(network->DataPort()));
            }
        }
        std::fflush(stdout);
    }

    int signal = 0;
    sigwait(&stop, &signal);
    pty.Stop();
    if (tcp)
        tcp->Stop();
    network.reset();
    sim.SetLogSink(nullptr);
    if (log && log != stdout)
        std::fclose(log);
    return 0;
}
