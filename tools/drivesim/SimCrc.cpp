/*
 * Computes the Modbus CRC-16 one byte at a time from a table, and appends it to frames or checks
 * it there.
 */
#include "SimCrc.h"

#include <array>

namespace {
std::array<std::uint16_t, 256> MakeTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t value = std::uint16_t(i);
        // Eight shift steps per entry, lowest bit first: entry 1 ends as 0xC0C1.
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? std::uint16_t((value >> 1) ^ 0xA001u) : std::uint16_t(value >> 1);
        table[i] = value;
    }
    return table;
}
} // namespace

std::uint16_t SimCrc16(const std::uint8_t* bytes, std::size_t length)
{
    // Built once, on the first call; C++ guards this against simultaneous first calls.
    static const std::array<std::uint16_t, 256> table = MakeTable();
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = std::uint16_t((crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFFu]);
    return crc;
}

void SimAppendCrc(std::vector<std::uint8_t>& frame)
{
    const std::uint16_t crc = SimCrc16(frame.data(), frame.size());
    frame.push_back(std::uint8_t(crc & 0xFFu));
    frame.push_back(std::uint8_t(crc >> 8));
}

bool SimCrcMatches(const std::vector<std::uint8_t>& frame)
{
    // Two CRC bytes need at least one byte before them.
    if (frame.size() < 3)
        return false;
    const std::uint16_t crc = SimCrc16(frame.data(), frame.size() - 2);
    return frame[frame.size() - 2] == std::uint8_t(crc & 0xFFu) && frame[frame.size() - 1] == std::uint8_t(crc >> 8);
}
