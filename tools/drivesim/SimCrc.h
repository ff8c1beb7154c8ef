#pragma once
// The simulator's own Modbus CRC-16 (table driven), independent of the program's routine.
#include <cstddef>
#include <cstdint>
#include <vector>

std::uint16_t SimCrc16(const std::uint8_t* bytes, std::size_t length);

// Appends the CRC of the frame's bytes, low byte first.
void SimAppendCrc(std::vector<std::uint8_t>& frame);

// True when the frame's last two bytes are the CRC of the others.
bool SimCrcMatches(const std::vector<std::uint8_t>& frame);
