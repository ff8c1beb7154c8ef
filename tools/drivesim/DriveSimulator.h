#pragma once
// Drives on one simulated line: Modbus RTU slaves with their own register maps, fault injection
// per station and register, and a time-stamped log of every request. Thread safe; the servers
// (pseudo-terminal, TCP) feed it whole request frames.
#include "SimFault.h"
#include "SimStation.h"
#include "SimWaveform.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct SimLogEntry {
    std::int64_t timeUs = 0;              // since the simulator was made
    std::vector<std::uint8_t> request;    // the frame as received
    std::vector<std::uint8_t> reply;      // what was sent back; empty when nothing
    std::string note;                     // why there was no normal reply, else empty

    // One line: seconds, request bytes, reply bytes, note.
    std::string Text() const;
};

class DriveSimulator {
public:
    // Exception code of an unknown function and of a bad count.
    static constexpr int kFunctionCodeError = 0x51;
    static constexpr int kDataAmountError = 0x53;
    // 09-00, the drive's own station number.
    static constexpr std::uint16_t kStationNumberRegister = 0x0900;
    static constexpr std::uint16_t kSoftwareVersionRegister = 0x0E1E;

    struct Answer {
        std::vector<std::uint8_t> bytes;   // empty: no reply
        int delayMs = 0;
    };

    DriveSimulator(const std::vector<int>& stations, int model, int version = 1000);

    // Handles one request frame and returns what to send back.
    Answer Handle(const std::vector<std::uint8_t>& frame);

    bool HasStation(int station) const;
    std::uint16_t Register(int station, std::uint16_t reg) const;
    void SetRegister(int station, std::uint16_t reg, std::uint16_t value);
    void SetLimit(int station, std::uint16_t reg, std::uint16_t maximum);
    // The station carries the pump-control group 14-00 to 14-77 (0x0E00 to 0x0E4D).
    void AddPumpGroup(int station);
    void SetPassword(int station, std::uint16_t password);
    bool Locked(int station) const;
    // The register of that station follows the waveform from now on (one waveform per register).
    void SetWaveform(int station, const SimWaveform& wave);

    // The fault applies to requests of that station whose registers include reg.
    void InjectFault(int station, std::uint16_t reg, SimFault fault);
    void ClearFaults();

    // The drives' motion runs on the simulator's clock, which follows real time as requests come
    // in; a manual clock moves only by AdvanceClock (tests).
    void SetManualClock(bool manual);
    void AdvanceClock(int ms);
    // Trips the drive with a fault code (it shows in the fault code register) after afterMs of
    // the simulator's clock, at once for 0; a fault reset in the command word clears it.
    void TripDrive(int station, std::uint16_t code, int afterMs = 0);

    std::vector<SimLogEntry> Log() const;
    void ClearLog();
    // Called with every new log entry, e.g. to write a log file.
    void SetLogSink(std::function<void(const SimLogEntry&)> sink);

private:
    struct FaultKey {
        int station;
        std::uint16_t reg;
        bool operator<(const FaultKey& other) const
        {
            return station != other.station ? station < other.station : reg < other.reg;
        }
    };

    std::vector<std::uint8_t> Execute(SimStation& station, const std::vector<std::uint8_t>& frame);
    // After a carried-out write of 09-00 the drive answers at the number it was given (when that
    // number is free); the reply has already gone out under the old one.
    void FollowStationNumber(std::map<int, SimStation>::iterator station, const std::vector<std::uint8_t>& frame,
                             const std::vector<std::uint8_t>& reply);
    void Broadcast(const std::vector<std::uint8_t>& frame);
    // Sets the station's waveform registers to their values at this moment.
    void FollowWaveforms(int number, SimStation& station);
    // Moves every drive on to the clock's present time and carries out the trips that are due.
    void MoveClock(double ms);
    bool TakeFault(int station, const std::vector<std::uint8_t>& frame, SimFault* fault);
    void AddLog(const std::vector<std::uint8_t>& request, const std::vector<std::uint8_t>& reply, std::string note);

    mutable std::mutex m_lock;
    std::chrono::steady_clock::time_point m_start;
    std::map<int, SimStation> m_stations;
    std::map<FaultKey, SimFault> m_faults;
    std::map<FaultKey, SimWaveform> m_waves;
    struct PendingTrip {
        int station;
        std::uint16_t code;
        double dueMs;
    };
    std::vector<PendingTrip> m_trips;
    bool m_manualClock = false;
    double m_clockMs = 0;
    std::chrono::steady_clock::time_point m_lastTick;
    std::vector<SimLogEntry> m_log;
    std::function<void(const SimLogEntry&)> m_sink;
};
