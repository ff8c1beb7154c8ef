/*
 * Plays a set of Modbus RTU drives that answer request frames from their own register maps. Handle
 * is the way in: under the lock it moves the clock on, refreshes waveform registers, checks the
 * CRC, then broadcasts, ignores, executes or spoils the request and logs the outcome. Execute does
 * the register work through SimStation, and TakeFault decides whether an injected fault replaces
 * or alters the normal answer. The public methods take the one mutex themselves, while the private
 * helpers expect it to be held already; the mutex is not recursive, so a helper must not call a
 * locking method.
 */
#include "DriveSimulator.h"

#include "SimCrc.h"

#include <cstdio>

namespace {
constexpr std::uint8_t kReadHolding = 0x03;
constexpr std::uint8_t kWriteSingle = 0x06;
constexpr std::uint8_t kWriteMultiple = 0x10;
// A read reply carries its byte count in one byte: 125 registers make 250 data bytes and a frame
// of 255 with station, function, count and CRC.
constexpr int kMaxReadCount = 125;
constexpr int kMaxWriteCount = 123;
constexpr std::size_t kLogLimit = 100000;

// Registers travel high byte first: 0x0E, 0x1E gives 14 * 256 + 30 = 0x0E1E. The caller must have
// checked that at + 1 lies inside the frame.
std::uint16_t Word(const std::vector<std::uint8_t>& frame, std::size_t at)
{
    return std::uint16_t(frame[at] * 256 + frame[at + 1]);
}

void PutWord(std::vector<std::uint8_t>& frame, std::uint16_t value)
{
    frame.push_back(std::uint8_t(value >> 8));
    frame.push_back(std::uint8_t(value & 0xFFu));
}

std::vector<std::uint8_t> ExceptionReply(const std::vector<std::uint8_t>& request, int code)
{
    // The top bit of the function code marks a refusal, so a refused 0x03 comes back as 0x83,
    // followed by the code and the CRC.
    std::vector<std::uint8_t> reply{request[0], std::uint8_t(request[1] | 0x80u), std::uint8_t(code)};
    SimAppendCrc(reply);
    return reply;
}

// First register and count of a request's registers; false for a function without registers.
bool RegisterRange(const std::vector<std::uint8_t>& frame, std::uint16_t* first, int* count)
{
    // Station, function, two words and CRC make eight bytes, the shortest request that names
    // registers.
    if (frame.size() < 8)
        return false;
    *first = Word(frame, 2);
    switch (frame[1]) {
    case kReadHolding:
    case kWriteMultiple:
        *count = Word(frame, 4);
        return true;
    case kWriteSingle:
        *count = 1;
        return true;
    default:
        return false;
    }
}

// A write-multiple request whose counts agree with its length.
bool WellFormedMultiple(const std::vector<std::uint8_t>& frame)
{
    if (frame.size() < 9)
        return false;
    const int count = Word(frame, 4);
    // Seven bytes stand before the data and two CRC bytes after it. Two registers thus need a byte
    // count of 4 and a frame of 13 bytes.
    return count >= 1 && count <= kMaxWriteCount && frame[6] == 2 * count && frame.size() == std::size_t(9 + 2 * count);
}

std::string FaultNote(const SimFault& fault)
{
    switch (fault.kind) {
    case SimFault::Silence: return "fault: silence";
    case SimFault::BadCrc: return "fault: bad CRC";
    case SimFault::Exception: return "fault: exception " + std::to_string(fault.value);
    case SimFault::ShortReply: return "fault: short reply of " + std::to_string(fault.value) + " bytes";
    case SimFault::LateReply: return "fault: late by " + std::to_string(fault.value) + " ms";
    case SimFault::WrongStation: return "fault: answered as station " + std::to_string(fault.value);
    case SimFault::ZeroPadded: return "fault: one register padded with zero bytes";
    }
    return std::string();
}

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    // Room for two digits, the blank and the terminating zero.
    char part[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(part, sizeof part, "%02X ", b);
        text += part;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}
} // namespace

std::string SimLogEntry::Text() const
{
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", double(timeUs) / 1e6);
    std::string line = std::string(time) + "  req " + Hex(request) + "  rep " + (reply.empty() ? "-" : Hex(reply));
    if (!note.empty())
        line += "  (" + note + ")";
    return line;
}

// m_lastTick may copy m_start because the class declares m_start first, and members are
// initialised in that order.
DriveSimulator::DriveSimulator(const std::vector<int>& stations, int model, int version)
    : m_start(std::chrono::steady_clock::now())
    , m_lastTick(m_start)
{
    for (int station : stations) {
        // Numbers outside 1 to 247 are skipped without notice, since 0 is the broadcast address. A
        // number listed twice yields one drive, as emplace keeps the first.
        if (station < 1 || station > 247)
            continue;
        // A drive reports its own number in 09-00 and its software version in F30 too.
        SimStation drive(model, version);
        drive.Set(kStationNumberRegister, std::uint16_t(station));
        drive.Set(kSoftwareVersionRegister, std::uint16_t(version));
        m_stations.emplace(station, drive);
    }
}

DriveSimulator::Answer DriveSimulator::Handle(const std::vector<std::uint8_t>& frame)
{
    Answer answer;
    SimLogEntry entry;
    std::function<void(const SimLogEntry&)> sink;
    {
        // The lock covers the whole exchange, so requests from several servers are handled one
        // after another and the copied log entry belongs to this request.
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_manualClock) {
            const auto now = std::chrono::steady_clock::now();
            MoveClock(std::chrono::duration<double, std::milli>(now - m_lastTick).count());
            m_lastTick = now;
        }
        std::string note;
        // Station, function and CRC need four bytes; a shorter frame gets end() before its first
        // byte is read.
        const auto found = frame.size() >= 4 ? m_stations.find(frame[0]) : m_stations.end();
        SimFault fault;
        if (found != m_stations.end())
            FollowWaveforms(found->first, found->second);
        // The order matters: a damaged frame must not reach a drive, and station 0 must be caught
        // before the lookup result is used, because no drive is stored under 0.
        if (frame.size() < 4 || !SimCrcMatches(frame)) {
            note = "bad frame, ignored";
        } else if (frame[0] == 0) {
            Broadcast(frame);
            note = "broadcast, no reply";
        } else if (found == m_stations.end()) {
            note = "no such station";
        } else if (!TakeFault(frame[0], frame, &fault)) {
            answer.bytes = Execute(found->second, frame);
            // This may erase the map entry behind found, so found must not be used after it.
            FollowStationNumber(found, frame, answer.bytes);
        } else {
            note = FaultNote(fault);
            switch (fault.kind) {
            // Silence and Exception leave the registers untouched. The other kinds carry the
            // request out and change only its reply or timing, so a write takes effect even when
            // its answer arrives damaged.
            case SimFault::Silence:
                break;
            case SimFault::Exception:
                answer.bytes = ExceptionReply(frame, fault.value);
                break;
            case SimFault::BadCrc:
                answer.bytes = Execute(found->second, frame);
                // XOR with a nonzero constant always changes the last CRC byte.
                answer.bytes.back() ^= 0x5Au;
                break;
            case SimFault::ShortReply:
                answer.bytes = Execute(found->second, frame);
                // A length at or above the real one leaves the reply whole; 0 empties it, which
                // means no reply.
                if (fault.value >= 0 && std::size_t(fault.value) < answer.bytes.size())
                    answer.bytes.resize(std::size_t(fault.value));
                break;
            case SimFault::LateReply:
                answer.bytes = Execute(found->second, frame);
                answer.delayMs = fault.value;
                break;
            case SimFault::WrongStation:
                answer.bytes = Execute(found->second, frame);
                answer.bytes[0] = std::uint8_t(fault.value);
                // The old CRC is cut off and computed anew, so the station number is the only
                // thing wrong with the reply.
                answer.bytes.resize(answer.bytes.size() - 2);
                SimAppendCrc(answer.bytes);
                break;
            case SimFault::ZeroPadded:
                answer.bytes = Execute(found->second, frame);
                // More than seven bytes means more than one register. A reply with three registers
                // has 11 bytes: the first five stay, the byte count becomes 2, a valid CRC makes
                // seven, and four zero bytes restore the length of 11.
                if (answer.bytes.size() > 7 && answer.bytes[1] == kReadHolding) {
                    const std::size_t length = answer.bytes.size();
                    answer.bytes.resize(5);
                    answer.bytes[2] = 2;
                    SimAppendCrc(answer.bytes);
                    answer.bytes.resize(length, 0);
                }
                break;
            }
        }
        AddLog(frame, answer.bytes, note);
        entry = m_log.back();
        sink = m_sink;
    }
    // The sink runs on copies after the lock is released, so it may call the simulator's own
    // methods without a deadlock.
    if (sink)
        sink(entry);
    return answer;
}

std::vector<std::uint8_t> DriveSimulator::Execute(SimStation& station, const std::vector<std::uint8_t>& frame)
{
    const std::uint8_t function = frame[1];
    if (function == kReadHolding && frame.size() == 8) {
        const std::uint16_t first = Word(frame, 2);
        const int count = Word(frame, 4);
        if (count < 1 || count > kMaxReadCount)
            return ExceptionReply(frame, kDataAmountError);
        // The whole range is checked before a reply is built. first + i is an int, so a range
        // running past 0xFFFF is seen as 65536 instead of wrapping to register 0.
        for (int i = 0; i < count; ++i)
            if (first + i > 0xFFFF || !station.Has(std::uint16_t(first + i)))
                return ExceptionReply(frame, SimStation::kAddressError);
        std::vector<std::uint8_t> reply{frame[0], function, std::uint8_t(2 * count)};
        for (int i = 0; i < count; ++i)
            PutWord(reply, station.Read(std::uint16_t(first + i)));
        SimAppendCrc(reply);
        return reply;
    }
    if (function == kWriteSingle && frame.size() == 8) {
        const std::uint16_t reg = Word(frame, 2);
        const std::uint16_t value = Word(frame, 4);
        // WriteRefusal returns 0 for an accepted write, otherwise the exception code to send.
        if (const int refusal = station.WriteRefusal(reg, value))
            return ExceptionReply(frame, refusal);
        station.Write(reg, value);
        // A single write is confirmed by echoing the request, its CRC included.
        return std::vector<std::uint8_t>(frame.begin(), frame.end());
    }
    if (function == kWriteMultiple) {
        if (!WellFormedMultiple(frame))
            return ExceptionReply(frame, kDataAmountError);
        const std::uint16_t first = Word(frame, 2);
        const int count = Word(frame, 4);
        // Every register is checked before the first is written, so a refusal in the middle leaves
        // the whole block unchanged.
        for (int i = 0; i < count; ++i) {
            if (first + i > 0xFFFF)
                return ExceptionReply(frame, SimStation::kAddressError);
            if (const int refusal = station.WriteRefusal(std::uint16_t(first + i), Word(frame, std::size_t(7 + 2 * i))))
                return ExceptionReply(frame, refusal);
        }
        for (int i = 0; i < count; ++i)
            station.Write(std::uint16_t(first + i), Word(frame, std::size_t(7 + 2 * i)));
        // The confirmation repeats station, function, first register and count, without the data.
        std::vector<std::uint8_t> reply(frame.begin(), frame.begin() + 6);
        SimAppendCrc(reply);
        return reply;
    }
    // A known function with the wrong frame length gets the count error; only unknown functions
    // reach the last line.
    if (function == kReadHolding || function == kWriteSingle)
        return ExceptionReply(frame, kDataAmountError);
    return ExceptionReply(frame, kFunctionCodeError);
}

void DriveSimulator::FollowStationNumber(std::map<int, SimStation>::iterator station,
                                         const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& reply)
{
    std::uint16_t first = 0;
    int count = 0;
    // A refused write carries the exception bit in its reply's function code, so comparing the two
    // codes lets only carried-out writes through.
    if (frame[1] == kReadHolding || reply.size() < 2 || reply[1] != frame[1] || !RegisterRange(frame, &first, &count)
        || first > kStationNumberRegister || first + count <= kStationNumberRegister)
        return;
    const int number = station->second.Read(kStationNumberRegister);
    if (number == station->first || number < 1 || number > 247 || m_stations.count(number) != 0)
        return;
    // The drive is copied to its new number before the old entry goes, as the copy reads from that
    // entry. Faults, waveforms and pending trips are keyed by number and do not move along.
    m_stations.emplace(number, station->second);
    m_stations.erase(station);
}

void DriveSimulator::Broadcast(const std::vector<std::uint8_t>& frame)
{
    for (auto& [number, station] : m_stations) {
        (void)number;
        // Broadcasts are carried out by each drive, but the replies, refusals included, are
        // dropped, and no injected fault is used up.
        const std::vector<std::uint8_t> reply = Execute(station, frame);
        (void)reply;
    }
}

void DriveSimulator::FollowWaveforms(int number, SimStation& station)
{
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    // Keys sort by station and then register, so the search from register 0 finds the station's
    // first waveform and the loop ends at the next station. Times count from construction in real
    // time, not on the manual clock.
    for (auto it = m_waves.lower_bound(FaultKey{number, 0}); it != m_waves.end() && it->first.station == number; ++it)
        station.Set(it->second.reg, it->second.ValueAt(nowMs));
}

void DriveSimulator::MoveClock(double ms)
{
    m_clockMs += ms;
    for (auto& [number, station] : m_stations) {
        (void)number;
        station.Advance(ms);
    }
    // Drives advance before trips are carried out. A trip leaves the list when it is due or when
    // its station no longer exists; erase returns the next element, so only kept trips step the
    // iterator.
    for (auto it = m_trips.begin(); it != m_trips.end();) {
        const auto found = m_stations.find(it->station);
        if (it->dueMs > m_clockMs && found != m_stations.end()) {
            ++it;
            continue;
        }
        if (found != m_stations.end())
            found->second.Trip(it->code);
        it = m_trips.erase(it);
    }
}

void DriveSimulator::SetManualClock(bool manual)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_manualClock = manual;
    // Restarting the tick keeps time spent in manual mode from being added as one jump at the
    // first request after it.
    m_lastTick = std::chrono::steady_clock::now();
}

void DriveSimulator::AdvanceClock(int ms)
{
    std::lock_guard<std::mutex> hold(m_lock);
    MoveClock(ms);
}

void DriveSimulator::TripDrive(int station, std::uint16_t code, int afterMs)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_trips.push_back(PendingTrip{station, code, m_clockMs + afterMs});
    // A move by zero carries out a trip with no delay at once, since its due time equals the
    // clock.
    MoveClock(0);
}

bool DriveSimulator::TakeFault(int station, const std::vector<std::uint8_t>& frame, SimFault* fault)
{
    std::uint16_t first = 0;
    int count = 0;
    if (!RegisterRange(frame, &first, &count))
        return false;
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        // The first fault in register order wins: a read of 4 registers from 0x0300 matches faults
        // on 0x0300 to 0x0303.
        if (it->first.station != station || it->first.reg < first || it->first.reg >= first + count)
            continue;
        *fault = it->second;
        // A positive count falls with each use and the fault goes at zero; a count that starts at
        // 0 or below lasts until ClearFaults or replacement.
        if (it->second.times > 0 && --it->second.times == 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

void DriveSimulator::AddLog(const std::vector<std::uint8_t>& request, const std::vector<std::uint8_t>& reply, std::string note)
{
    // Dropping the older half in one go makes the costly shift rare: at 100000 entries the oldest
    // 50000 go.
    if (m_log.size() >= kLogLimit)
        m_log.erase(m_log.begin(), m_log.begin() + std::ptrdiff_t(kLogLimit / 2));
    SimLogEntry entry;
    entry.timeUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_start).count();
    entry.request = request;
    entry.reply = reply;
    entry.note = std::move(note);
    m_log.push_back(std::move(entry));
}

bool DriveSimulator::HasStation(int station) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stations.count(station) != 0;
}

std::uint16_t DriveSimulator::Register(int station, std::uint16_t reg) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_stations.find(station);
    // An unknown station reads as 0, just like a register holding 0; HasStation tells them apart.
    return found == m_stations.end() ? 0 : found->second.Read(reg);
}

void DriveSimulator::SetRegister(int station, std::uint16_t reg, std::uint16_t value)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_stations.find(station);
    if (found != m_stations.end())
        found->second.Set(reg, value);
}

void DriveSimulator::SetLimit(int station, std::uint16_t reg, std::uint16_t maximum)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_stations.find(station);
    if (found != m_stations.end())
        found->second.SetLimit(reg, maximum);
}

void DriveSimulator::AddPumpGroup(int station)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_stations.find(station);
    if (found != m_stations.end())
        found->second.AddPumpGroup();
}

void DriveSimulator::SetPassword(int station, std::uint16_t password)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_stations.find(station);
    if (found != m_stations.end())
        found->second.SetPassword(password);
}

bool DriveSimulator::Locked(int station) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_stations.find(station);
    return found != m_stations.end() && found->second.Locked();
}

void DriveSimulator::SetWaveform(int station, const SimWaveform& wave)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The station need not exist yet: the waveform is stored by number and used once a drive
    // answers there.
    m_waves[FaultKey{station, wave.reg}] = wave;
}

void DriveSimulator::InjectFault(int station, std::uint16_t reg, SimFault fault)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // A new fault on the same register replaces the old one together with its remaining count.
    m_faults[FaultKey{station, reg}] = fault;
}

void DriveSimulator::ClearFaults()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_faults.clear();
}

std::vector<SimLogEntry> DriveSimulator::Log() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The caller gets a copy and can walk through it while new requests are logged.
    return m_log;
}

void DriveSimulator::ClearLog()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_log.clear();
}

void DriveSimulator::SetLogSink(std::function<void(const SimLogEntry&)> sink)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // An empty function turns reporting off. A request already past its lock may still call the
    // old sink once.
    m_sink = std::move(sink);
}
