/*
 * Parse cuts the text at its colons by calling Field four times with a shared position, and
 * ValueAt computes the wave from the elapsed time alone, so no state is kept between reads.
 */
#include "SimWaveform.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
bool Field(const std::string& text, std::size_t* at, long low, long high, long* out)
{
    if (*at >= text.size())
        return false;
    const std::size_t colon = text.find(':', *at);
    const std::string part = text.substr(*at, colon == std::string::npos ? std::string::npos : colon - *at);
    *at = colon == std::string::npos ? text.size() + 1 : colon + 1;
    char* end = nullptr;
    errno = 0;
    // Base 0 also takes octal: 010 reads as 8.
    const long value = std::strtol(part.c_str(), &end, 0);
    if (part.empty() || *end || errno || value < low || value > high)
        return false;
    *out = value;
    return true;
}
} // namespace

std::uint16_t SimWaveform::ValueAt(std::int64_t timeMs) const
{
    // The period must not be 0; Parse demands at least 1. For 0 to 5000 over 4000 ms, time 5000
    // leaves 1000, a phase of 0.25 and the value 2500.
    const double phase = double(timeMs % periodMs) / periodMs;
    const double mid = (double(low) + double(high)) / 2;
    const double amplitude = (double(high) - double(low)) / 2;
    // Starts at the low end and rises.
    const double value = mid - amplitude * std::cos(2 * M_PI * phase);
    return std::uint16_t(std::lround(value));
}

bool SimWaveform::Parse(const std::string& text, SimWaveform* out)
{
    std::size_t at = 0;
    long reg = 0;
    long low = 0;
    long high = 0;
    long period = 0;
    // The low value just read is the lower bound for high. After the last field the position is
    // one past the length, so anything smaller means a further colon followed.
    if (!Field(text, &at, 0, 0xFFFF, &reg) || !Field(text, &at, 0, 0xFFFF, &low)
        || !Field(text, &at, low, 0xFFFF, &high) || !Field(text, &at, 1, 3600000, &period) || at <= text.size())
        return false;
    *out = SimWaveform{std::uint16_t(reg), std::uint16_t(low), std::uint16_t(high), int(period)};
    return true;
}
