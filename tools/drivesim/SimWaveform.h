#pragma once
// A register whose value follows a sine wave in time, so that a watching program sees a moving
// value without a drive model: low .. high over one period, low at time 0.
#include <cstdint>
#include <string>

struct SimWaveform {
    std::uint16_t reg = 0;
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    int periodMs = 1000;

    // The register's value timeMs after the simulator was made.
    std::uint16_t ValueAt(std::int64_t timeMs) const;

    // Reads "REG:LOW:HIGH:PERIOD_MS" (each a number, REG also as 0x...); false when malformed.
    static bool Parse(const std::string& text, SimWaveform* out);
};
