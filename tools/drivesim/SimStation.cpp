/*
 * Register values, presence flags and upper limits lie in three arrays indexed by the full 16-bit
 * address, so no lookup needs a range check. A write from the line takes two calls: WriteRefusal
 * decides without changing anything, then Write stores without checking again. Writes to the
 * command word and the frequency command also go to the motion model, which works on the same
 * register array.
 */
#include "SimStation.h"

namespace {
constexpr std::uint16_t kRunSource = 0x0002;
constexpr std::uint16_t kFrequencySource = 0x0005;
constexpr std::uint16_t kModelCode = 0x0D00;
constexpr std::uint16_t kVersion = 0x0D01;
constexpr std::uint16_t kPassword = 0x0D07;
constexpr std::uint16_t kControlWord = 0x2501;
constexpr std::uint16_t kFrequencyCommand = 0x2502;
constexpr std::uint16_t kStatusWord = 0x2520;
constexpr std::uint16_t kFaultCode = 0x2521;
constexpr std::uint16_t kSetFrequency = 0x2523;
constexpr std::uint16_t kDcVoltage = 0x2526;
constexpr std::uint16_t kStatusLast = 0x2532;

constexpr std::uint16_t kReady = 0x0004;
constexpr std::uint16_t kFault = 0x0008;
constexpr std::uint16_t kFaultReset = 0x0008;

bool IsParameter(std::uint16_t reg) { return reg < 0x0F00; }
bool IsStatus(std::uint16_t reg) { return reg >= kStatusWord && reg <= kStatusLast; }
} // namespace

SimStation::SimStation(int model, int version)
    : m_regs(0x10000, 0)
    , m_present(0x10000, false)
    , m_limit(0x10000, -1)
{
    for (int group = 0; group <= 13; ++group)
        for (int number = 0; number <= 99; ++number)
            m_present[std::size_t(group * 256 + number)] = true;
    for (int number = 1; number <= 33; ++number)
        m_present[std::size_t(0x0E00 + number)] = true;
    m_present[kControlWord] = m_present[kFrequencyCommand] = true;
    for (int reg = kStatusWord; reg <= kStatusLast; ++reg)
        m_present[std::size_t(reg)] = true;
    m_regs[kModelCode] = std::uint16_t(model);
    m_regs[kVersion] = std::uint16_t(version);
    m_regs[kStatusWord] = kReady;
    m_regs[kDcVoltage] = 311;
    // Comes last because the model is built from the registers filled above.
    m_model = SimDriveModel(m_regs);
}

bool SimStation::Has(std::uint16_t reg) const
{
    return m_present[reg];
}

std::uint16_t SimStation::Read(std::uint16_t reg) const
{
    if (reg == kPassword && m_locked)
        return 2;
    return m_regs[reg];
}

int SimStation::WriteRefusal(std::uint16_t reg, std::uint16_t value) const
{
    if (!m_present[reg])
        return kAddressError;
    if (reg == kModelCode || reg == kVersion || IsStatus(reg))
        return kWriteRefused;
    // Addresses from 0x0F00 up are no parameters, so 0x2501 and 0x2502 stay writable while locked;
    // 13-07 is exempt because writing it is the way to unlock.
    if (m_locked && IsParameter(reg) && reg != kPassword)
        return kWriteRefused;
    // A limit of 0 still counts and lets only 0 through.
    if (m_limit[reg] >= 0 && value > m_limit[reg])
        return kDataOverRange;
    return 0;
}

void SimStation::Write(std::uint16_t reg, std::uint16_t value)
{
    if (reg == kPassword) {
        WritePassword(value);
        return;
    }
    // A write to another register breaks the pair: 1234 to 13-07, a write elsewhere, then 1234
    // again leaves the drive unlocked.
    m_passwordEntry = -1;
    if (reg == kControlWord)
        WriteCommandWord(value);
    else if (reg == kFrequencyCommand)
        WriteFrequency(value);
    else
        m_regs[reg] = value;
    // A new command source takes effect at once: the drive stops following the link's run bits.
    if (reg == kRunSource || reg == kFrequencySource)
        m_model.Advance(m_regs, 0);
}

void SimStation::WritePassword(std::uint16_t value)
{
    // A wrong password is dropped silently and the lock stays.
    if (m_locked) {
        if (value == m_password)
            m_locked = false;
        return;
    }
    // The entry is an int so that -1 matches no 16-bit value. With 1234 written twice, the first
    // is kept as the entry and the second equals it and locks.
    if (m_passwordEntry == int(value)) {
        m_password = value;
        m_locked = true;
        m_passwordEntry = -1;
        return;
    }
    m_passwordEntry = value;
}

void SimStation::WriteCommandWord(std::uint16_t value)
{
    m_regs[kControlWord] = value;
    // Done before the model gets the command, so that it sees registers without the fault: status
    // 0x000C becomes 0x0004.
    if (value & kFaultReset) {
        m_regs[kStatusWord] = std::uint16_t(m_regs[kStatusWord] & ~kFault);
        m_regs[kFaultCode] = 0;
    }
    m_model.Command(m_regs);
}

void SimStation::WriteFrequency(std::uint16_t value)
{
    m_regs[kFrequencyCommand] = value;
    if (SimDriveModel::TakesFrequencyFromLink(m_regs))
        m_regs[kSetFrequency] = value;
    m_model.Command(m_regs);
}

void SimStation::Set(std::uint16_t reg, std::uint16_t value)
{
    // Presence is left alone: Has stays false for an absent register given a value here.
    m_regs[reg] = value;
}

void SimStation::AddPumpGroup()
{
    for (int reg = 0x0E00; reg <= 0x0E4D; ++reg)
        m_present[std::size_t(reg)] = true;
}

void SimStation::SetLimit(std::uint16_t reg, std::uint16_t maximum)
{
    m_limit[reg] = maximum;
}

void SimStation::SetPassword(std::uint16_t password)
{
    m_password = password;
    m_locked = true;
    m_passwordEntry = -1;
}
