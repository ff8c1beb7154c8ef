#pragma once
// Cuts the byte stream a slave receives into request frames. Functions 0x03 and 0x06 are 8 bytes,
// 0x10 is 9 + its byte count; any other frame ends where the line goes quiet.
#include <cstddef>
#include <cstdint>
#include <vector>

class SimFramer {
public:
    // Takes received bytes; returns the frames they complete, in order.
    std::vector<std::vector<std::uint8_t>> Feed(const std::uint8_t* bytes, std::size_t length);
    // The line went quiet: the bytes held so far, as one frame (possibly empty).
    std::vector<std::uint8_t> Flush();
    bool Pending() const { return !m_bytes.empty(); }

private:
    // Length of the frame at the front, 0 while it is not yet known.
    std::size_t FrameLength() const;

    std::vector<std::uint8_t> m_bytes;
};
