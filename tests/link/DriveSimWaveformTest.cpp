// A simulated register that follows a sine wave, set from the command line or by a test.
#include "DriveSimulator.h"
#include "SimCrc.h"
#include "SimWaveform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(SimWaveform, SwingsFromLowToHighAndBackOverOnePeriod)
{
    // The wave starts at its low end and not at its middle: with 1000, 3000 and a period of 4000
    // ms, the quarter points are 1000, 2000, 3000 and 2000.
    const SimWaveform wave{0x2524, 1000, 3000, 4000};
    EXPECT_EQ(wave.ValueAt(0), 1000);
    EXPECT_EQ(wave.ValueAt(1000), 2000);
    EXPECT_EQ(wave.ValueAt(2000), 3000);
    EXPECT_EQ(wave.ValueAt(3000), 2000);
    EXPECT_EQ(wave.ValueAt(4000), 1000) << "periodic";
    EXPECT_EQ(wave.ValueAt(6000), 3000);
}

TEST(SimWaveform, ParsesItsCommandLineForm)
{
    SimWaveform wave;
    ASSERT_TRUE(SimWaveform::Parse("0x2524:0:5000:4000", &wave));
    EXPECT_EQ(wave.reg, 0x2524);
    EXPECT_EQ(wave.low, 0);
    EXPECT_EQ(wave.high, 5000);
    EXPECT_EQ(wave.periodMs, 4000);
    // The register may be decimal too (9511 is 0x2527), and low may equal high, which gives a
    // constant.
    ASSERT_TRUE(SimWaveform::Parse("9511:10:10:1", &wave));
    EXPECT_EQ(wave.reg, 9511);
    // Refused are missing or empty fields, a period of 0, low above high, a value beyond 16 bits,
    // a trailing colon and a non-digit.
    for (const char* bad : {"", "0x2524", "0x2524:0:5000", "0x2524:0:5000:0", "0x2524:5000:0:100",
                            "0x2524:0:70000:100", "0x2524:0:5000:100:", "0x2524:a:5000:100", "0x2524::5000:100"})
        EXPECT_FALSE(SimWaveform::Parse(bad, &wave)) << bad;
}

TEST(SimWaveform, AStationsReadsFollowTheWave)
{
    DriveSimulator sim({1, 2}, 1205);
    sim.SetWaveform(1, SimWaveform{0x2524, 0, 5000, 400});
    std::vector<std::uint8_t> read{1, 0x03, 0x25, 0x23, 0x00, 0x10};
    SimAppendCrc(read);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        const auto answer = sim.Handle(read);
        ASSERT_EQ(answer.bytes.size(), 37u);
        // The read starts at 0x2523, so 0x2524 is the second register: bytes 5 and 6, after three
        // header bytes and one register.
        seen.push_back(answer.bytes[5] * 256 + answer.bytes[6]);
        // Eight reads spread over at least 350 ms of the 400 ms period, so the values cannot all
        // be equal.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int value : seen)
        EXPECT_LE(value, 5000);
    EXPECT_NE(*std::min_element(seen.begin(), seen.end()), *std::max_element(seen.begin(), seen.end()));
    EXPECT_EQ(sim.Register(2, 0x2524), 0) << "only station 1 follows it";
}
