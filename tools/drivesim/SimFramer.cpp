/*
 * Feed keeps received bytes in m_bytes and cuts frames from the front as long as FrameLength knows
 * their size and enough bytes are there; Flush hands over what is left.
 */
#include "SimFramer.h"

std::vector<std::vector<std::uint8_t>> SimFramer::Feed(const std::uint8_t* bytes, std::size_t length)
{
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::size_t need = FrameLength(); need && m_bytes.size() >= need; need = FrameLength()) {
        frames.emplace_back(m_bytes.begin(), m_bytes.begin() + std::ptrdiff_t(need));
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + std::ptrdiff_t(need));
    }
    return frames;
}

std::vector<std::uint8_t> SimFramer::Flush()
{
    std::vector<std::uint8_t> frame;
    frame.swap(m_bytes);
    return frame;
}

std::size_t SimFramer::FrameLength() const
{
    if (m_bytes.size() < 2)
        return 0;
    switch (m_bytes[1]) {
    case 0x03:
    case 0x06:
        return 8;
    case 0x10:
        // The byte count sits at index 6: a count of 4 makes 13 bytes.
        return m_bytes.size() < 7 ? 0 : 9u + m_bytes[6];
    default:
        return 0;
    }
}
