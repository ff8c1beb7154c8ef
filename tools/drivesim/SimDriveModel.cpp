/*
 * Works out the motion of a drive from the register table the caller passes in, and writes the
 * resulting status values back to it. Command and Advance read the target from the table, move
 * m_output toward it and end in Publish; Trip skips the ramp and publishes the stopped state at
 * once. Publish derives the status registers from the command word, the span and the state
 * members. The table is indexed without a check, so it must reach at least to 0x2527.
 */
#include "SimDriveModel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::uint16_t kRunSource = 0x0002;         // 00-02; 2: run commands from the link
constexpr std::uint16_t kFrequencySource = 0x0005;   // 00-05; 5: frequency command from the link
constexpr std::uint16_t kLinkRunSource = 2;
constexpr std::uint16_t kLinkFrequencySource = 5;
constexpr std::uint16_t kUpperLimit = 0x000C;
constexpr std::uint16_t kLowerLimit = 0x000D;
constexpr std::uint16_t kAccelTime = 0x000E;
constexpr std::uint16_t kDecelTime = 0x000F;
constexpr std::uint16_t kJogFrequency = 0x0012;
constexpr std::uint16_t kJogAccelTime = 0x0013;
constexpr std::uint16_t kJogDecelTime = 0x0014;
constexpr std::uint16_t kControlWord = 0x2501;
constexpr std::uint16_t kFrequencyCommand = 0x2502;
constexpr std::uint16_t kStatusWord = 0x2520;
constexpr std::uint16_t kFaultCode = 0x2521;
constexpr std::uint16_t kTerminals = 0x2522;
constexpr std::uint16_t kSetFrequency = 0x2523;
constexpr std::uint16_t kOutputFrequency = 0x2524;
constexpr std::uint16_t kOutputVoltage = 0x2525;
constexpr std::uint16_t kDcVoltage = 0x2526;
constexpr std::uint16_t kOutputCurrent = 0x2527;
constexpr std::uint16_t kFirstOwned = kStatusWord;
constexpr std::uint16_t kLastOwned = kOutputCurrent;

constexpr std::uint16_t kRun = 0x0001;
constexpr std::uint16_t kReverse = 0x0002;
constexpr std::uint16_t kFaultReset = 0x0008;
constexpr std::uint16_t kJogForward = 0x0010;
constexpr std::uint16_t kJogReverse = 0x0020;

constexpr std::uint16_t kRunning = 0x0001;
constexpr std::uint16_t kReverseRunning = 0x0002;
constexpr std::uint16_t kReady = 0x0004;
constexpr std::uint16_t kFault = 0x0008;

// Terminal word: S1 forward run, S2 reverse run, S3 jog, R1 the running relay.
constexpr std::uint16_t kS1 = 0x0001;
constexpr std::uint16_t kS2 = 0x0002;
constexpr std::uint16_t kS3 = 0x0004;
constexpr std::uint16_t kR1 = 0x0040;

constexpr double kDefaultSpan = 5000;       // 50.00 Hz when 00-12 is not set
constexpr double kRatedVoltage = 2200;      // 0.1 V at the span's frequency
constexpr double kIdleDcVoltage = 311;      // V
constexpr double kRegenerationRise = 28;    // V while decelerating
constexpr double kMagnetising = 12;         // 0.1 A
constexpr double kLoadCurrent = 18;         // 0.1 A at the span's frequency
constexpr double kAccelCurrent = 15;        // 0.1 A more while accelerating

double RampMs(std::uint16_t tenthsOfSecond)
{
    return tenthsOfSecond * 100.0;
}

std::uint16_t Rounded(double value)
{
    // The clamp comes before the narrowing, since 70000 would otherwise wrap to 4464.
    return std::uint16_t(std::clamp(std::lround(value), 0L, 65535L));
}

// The run, direction and jog bits of the command word count only while the drive takes its run
// commands from the link; otherwise it stays as the keypad or the terminals leave it: stopped.
std::uint16_t RunWord(const std::vector<std::uint16_t>& regs)
{
    return regs[kRunSource] == kLinkRunSource ? regs[kControlWord] : 0;
}
} // namespace

bool SimDriveModel::TakesFrequencyFromLink(const std::vector<std::uint16_t>& regs)
{
    return regs[kFrequencySource] == kLinkFrequencySource;
}

// Takes the present values as already published, so the first Publish leaves a register alone when
// its computed value is the same.
SimDriveModel::SimDriveModel(const std::vector<std::uint16_t>& regs)
    : m_published(regs.begin() + kFirstOwned, regs.begin() + kLastOwned + 1)
{
}

double SimDriveModel::Span(const std::vector<std::uint16_t>& regs) const
{
    return regs[kUpperLimit] > 0 ? regs[kUpperLimit] : kDefaultSpan;
}

SimDriveModel::Target SimDriveModel::TargetOf(const std::vector<std::uint16_t>& regs) const
{
    Target target;
    const std::uint16_t word = RunWord(regs);
    // The default target is 0 Hz forward with no ramp, so a run or jog command does not move a
    // tripped drive.
    if (m_tripped)
        return target;
    if (word & kRun) {
        double frequency = regs[TakesFrequencyFromLink(regs) ? kFrequencyCommand : kSetFrequency];
        // std::clamp needs a lower bound that does not exceed the upper one, so the lower limit is
        // capped: limits of 6000 and 5000 give the range 5000 to 5000. An upper limit of 0
        // switches both off.
        if (regs[kUpperLimit] > 0)
            frequency = std::clamp(frequency, double(std::min(regs[kLowerLimit], regs[kUpperLimit])), double(regs[kUpperLimit]));
        target.frequency = frequency;
        target.reverse = (word & kReverse) != 0;
        target.accelMs = RampMs(regs[kAccelTime]);
        target.decelMs = RampMs(regs[kDecelTime]);
    } else if (word & (kJogForward | kJogReverse)) {
        target.frequency = regs[kJogFrequency];
        target.reverse = (word & kJogForward) == 0;
        target.accelMs = RampMs(regs[kJogAccelTime]);
        target.decelMs = RampMs(regs[kJogDecelTime]);
    } else {
        // A stop leaves the frequency at 0 and needs no accelMs, because the output can then only
        // fall. The direction bit still takes effect at standstill.
        target.reverse = (word & kReverse) != 0;
        target.decelMs = RampMs(regs[kDecelTime]);
    }
    return target;
}

void SimDriveModel::Command(std::vector<std::uint16_t>& regs)
{
    // The reset bit is read from the control word itself and not through RunWord, so it works
    // whatever the run source is. With runs taken from the link, 0x0009 clears the fault and
    // starts the drive in one call.
    if ((regs[kControlWord] & kFaultReset) && m_tripped) {
        m_tripped = false;
        Put(regs, kFaultCode, 0);
    }
    Advance(regs, 0);
}

void SimDriveModel::Advance(std::vector<std::uint16_t>& regs, double ms)
{
    const Target target = TargetOf(regs);
    const double span = Span(regs);
    m_ramp = 0;
    // Two phases at most: down through zero on a change of direction, then up the other way.
    for (int phase = 0; phase < 2; ++phase) {
        // The direction changes only at standstill; until then a differing target direction makes
        // the goal 0.
        if (m_output <= 0) {
            m_output = 0;
            m_reverse = target.reverse;
        }
        const double goal = m_reverse == target.reverse ? target.frequency : 0;
        if (m_output == goal)
            break;
        const bool up = goal > m_output;
        const double rampMs = up ? target.accelMs : target.decelMs;
        const double distance = std::fabs(goal - m_output);
        // With a span of 5000 and a ramp of 10000 ms, 100 ms move the output by 50, which is 0.50
        // Hz.
        const double step = rampMs > 0 ? span * ms / rampMs : distance;
        if (step < distance) {
            m_output += up ? step : -step;
            m_ramp = up ? 1 : -1;
            break;
        }
        m_output = goal;
        // The time left over goes to the second phase. From 1000 forward to 2000 reverse, with a
        // span of 5000 and both ramps 5000 ms, a call with 1500 ms spends 1000 on reaching zero
        // and the other 500 bring the output to 500 in reverse.
        ms = rampMs > 0 ? ms - distance * rampMs / span : ms;
        // A goal reached just as the time runs out still counts as ramping; the next call with the
        // same goal sets m_ramp to 0.
        m_ramp = ms > 0 ? 0 : (up ? 1 : -1);
    }
    Publish(regs);
}

void SimDriveModel::Trip(std::vector<std::uint16_t>& regs, std::uint16_t code)
{
    // m_reverse stays as it is, so the status keeps its direction bit until the next Advance.
    m_tripped = true;
    m_output = 0;
    m_ramp = 0;
    Put(regs, kFaultCode, code);
    Publish(regs);
}

void SimDriveModel::Publish(std::vector<std::uint16_t>& regs)
{
    const std::uint16_t word = RunWord(regs);
    const bool commanded = !m_tripped && (word & (kRun | kJogForward | kJogReverse));
    // A drive that ramps down after a stop still runs although nothing commands it: R1 stays on
    // while S1 to S3 are off.
    const bool running = commanded || m_output > 0;
    std::uint16_t status = m_tripped ? kFault : kReady;
    if (running)
        status |= kRunning;
    if (m_reverse)
        status |= kReverseRunning;
    Put(regs, kStatusWord, status);

    std::uint16_t terminals = 0;
    if (commanded && (word & kRun))
        terminals |= (word & kReverse) ? kS2 : kS1;
    if (commanded && !(word & kRun))
        terminals |= kS3;
    if (running)
        terminals |= kR1;
    Put(regs, kTerminals, terminals);

    const double span = Span(regs);
    // At 2500 of 5000 the fraction is 0.5: the voltage is 1100 and the current 12 + 9 = 21, or 36
    // while accelerating. The voltage is capped because a jog frequency can lie above the span.
    const double fraction = m_output / span;
    Put(regs, kOutputFrequency, Rounded(m_output));
    Put(regs, kOutputVoltage, Rounded(std::min(fraction, 1.0) * kRatedVoltage));
    Put(regs, kDcVoltage, Rounded(kIdleDcVoltage + (m_ramp < 0 ? kRegenerationRise : 0)));
    const double current = m_output > 0 ? kMagnetising + kLoadCurrent * fraction + (m_ramp > 0 ? kAccelCurrent : 0) : 0;
    Put(regs, kOutputCurrent, Rounded(current));
}

void SimDriveModel::Put(std::vector<std::uint16_t>& regs, std::uint16_t reg, std::uint16_t value)
{
    std::uint16_t& published = m_published[std::size_t(reg - kFirstOwned)];
    if (published == value)
        return;
    published = value;
    regs[reg] = value;
}
