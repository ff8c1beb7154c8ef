// The simulated drive itself: its register map, its behaviour and its faults, frame by frame.
#include "DriveSimulator.h"
#include "SimCrc.h"
#include "SimFramer.h"

#include <gtest/gtest.h>

namespace {
using Frame = std::vector<std::uint8_t>;

Frame WithCrc(Frame frame)
{
    SimAppendCrc(frame);
    return frame;
}

// Register and count go high byte first: station 1, register 0x0D00 and count 9 give 01 03 0D 00
// 00 09 and the CRC. The count has to fit in one byte, which covers the 126 used below.
Frame ReadFrame(int station, int reg, int count)
{
    return WithCrc({std::uint8_t(station), 0x03, std::uint8_t(reg >> 8), std::uint8_t(reg), 0, std::uint8_t(count)});
}

Frame WriteFrame(int station, int reg, int value)
{
    return WithCrc({std::uint8_t(station), 0x06, std::uint8_t(reg >> 8), std::uint8_t(reg), std::uint8_t(value >> 8),
                    std::uint8_t(value)});
}

// The byte count follows the register count, so three values make 7 + 6 + 2 = 15 bytes.
Frame WriteManyFrame(int station, int reg, const std::vector<int>& values)
{
    Frame frame{std::uint8_t(station), 0x10, std::uint8_t(reg >> 8), std::uint8_t(reg), 0, std::uint8_t(values.size()),
                std::uint8_t(2 * values.size())};
    for (int v : values) {
        frame.push_back(std::uint8_t(v >> 8));
        frame.push_back(std::uint8_t(v));
    }
    return WithCrc(frame);
}

// The exception code of a reply, 0 when it is a normal one.
int ExceptionOf(const Frame& reply)
{
    // A refusal has 5 bytes: station, function with the top bit set, code and CRC. A refused write
    // of function 0x06 thus comes back as 0x86. An empty reply also gives 0, so silence has to be
    // checked by size.
    return reply.size() == 5 && (reply[1] & 0x80) ? reply[2] : 0;
}

int ValueOf(const Frame& reply)
{
    return reply[3] * 256 + reply[4];
}
} // namespace

// Passes frames straight to a simulator with stations 1 and 2, so no port or link takes part.
class DriveSim : public ::testing::Test {
protected:
    // A normal reply for one register has 7 bytes. Any other size records a failure and gives -1,
    // which no register value can equal.
    int Read(int reg, int station = 1)
    {
        const Frame reply = m_sim.Handle(ReadFrame(station, reg, 1)).bytes;
        EXPECT_EQ(reply.size(), 7u);
        return reply.size() == 7 ? ValueOf(reply) : -1;
    }
    Frame Write(int reg, int value, int station = 1) { return m_sim.Handle(WriteFrame(station, reg, value)).bytes; }

    DriveSimulator m_sim{{1, 2}, 1205, 1100};
};

TEST_F(DriveSim, MapHoldsGroupsSimpleGroupAndDriveRegisters)
{
    EXPECT_EQ(Read(0x0D00), 1205);
    EXPECT_EQ(Read(0x0D01), 1100);
    EXPECT_EQ(Read(0x0E1E), 1100) << "F30 holds the software version too";
    EXPECT_EQ(Read(0x0900, 1), 1) << "09-00 holds the drive's own number";
    EXPECT_EQ(Read(0x0900, 2), 2);
    // These include the last register of several ranges: 0x0063 is parameter 99 of group 0, and
    // 0x0E21 ends the simple group. The next loop tries their neighbours 0x0064 and 0x0E22.
    for (int reg : {0x0000, 0x0063, 0x0D63, 0x0E01, 0x0E21, 0x2501, 0x2502, 0x2520, 0x252F, 0x2532})
        EXPECT_EQ(m_sim.Handle(ReadFrame(1, reg, 1)).bytes.size(), 7u) << std::hex << reg;
    for (int reg : {0x0064, 0x0E00, 0x0E22, 0x0F00, 0x2500, 0x2503, 0x2533})
        EXPECT_EQ(ExceptionOf(m_sim.Handle(ReadFrame(1, reg, 1)).bytes), 0x52) << std::hex << reg;
    // 17 registers from 0x2523 would reach 0x2533, one too far. 16 end at 0x2532 and fill 3 + 32 +
    // 2 = 37 bytes.
    EXPECT_EQ(ExceptionOf(m_sim.Handle(ReadFrame(1, 0x2523, 17)).bytes), 0x52) << "monitor block ends at 0x2532";
    EXPECT_EQ(m_sim.Handle(ReadFrame(1, 0x2523, 16)).bytes.size(), 37u);
}

TEST_F(DriveSim, StationsKeepTheirOwnMaps)
{
    Write(0x0102, 6000, 1);
    EXPECT_EQ(Read(0x0102, 1), 6000);
    EXPECT_EQ(Read(0x0102, 2), 0);
}

TEST_F(DriveSim, RefusedRequestsAnswerTheirExceptions)
{
    struct Case { Frame request; int code; const char* what; };
    // The limit itself is allowed, so the case below uses 6001, the first value above it.
    m_sim.SetLimit(1, 0x000C, 6000);
    Frame unknown = WithCrc({1, 0x04, 0, 0, 0, 1});
    Frame badByteCount = WriteManyFrame(1, 0x0100, {1, 2});
    // Byte 6 is the byte count: it now says 3 while 4 data bytes follow. The CRC must be made
    // anew, or the frame would be ignored as damaged before its byte count is looked at.
    badByteCount[6] = 3;
    badByteCount.resize(badByteCount.size() - 2);
    SimAppendCrc(badByteCount);
    const Case cases[] = {
        {unknown, 0x51, "unknown function"},
        {ReadFrame(1, 0x3000, 1), 0x52, "unmapped register"},
        {WriteFrame(1, 0x2600, 1), 0x52, "unmapped write"},
        {ReadFrame(1, 0x0000, 0), 0x53, "no registers"},
        {ReadFrame(1, 0x0000, 126), 0x53, "too many registers"},
        {badByteCount, 0x53, "byte count that disagrees"},
        {WriteFrame(1, 0x000C, 6001), 0x54, "value over the register's limit"},
        {WriteFrame(1, 0x0D00, 1), 0x55, "model code is read only"},
        {WriteFrame(1, 0x2520, 1), 0x55, "status word is read only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionOf(m_sim.Handle(c.request).bytes), c.code) << c.what;
    // The refused 6001 must not have been stored.
    EXPECT_EQ(Read(0x000C), 0);
}

TEST_F(DriveSim, WritesAnswerAsModbusDoes)
{
    // A single write is answered with an exact copy of the request, CRC included. A write of
    // several registers is answered with the start and the count alone, without the values.
    const Frame single = WriteFrame(1, 0x0E1B, 5);
    EXPECT_EQ(m_sim.Handle(single).bytes, single);
    const Frame reply = m_sim.Handle(WriteManyFrame(1, 0x0E20, {12, 34})).bytes;
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(Frame(reply.begin(), reply.begin() + 6), (Frame{1, 0x10, 0x0E, 0x20, 0, 2}));
    EXPECT_TRUE(SimCrcMatches(reply));
    EXPECT_EQ(Read(0x0E1B), 5);
    EXPECT_EQ(Read(0x0E21), 34);
}

TEST_F(DriveSim, PasswordLocksAfterTwoEqualWritesAndClearsWithItself)
{
    // Reading this register gives the state of the lock, not the password: 0 is open and 2 is
    // locked.
    EXPECT_EQ(Read(0x0D07), 0);
    Write(0x0D07, 4321);
    EXPECT_EQ(Read(0x0D07), 0) << "one write sets nothing";
    Write(0x0D07, 4321);
    EXPECT_EQ(Read(0x0D07), 2);
    EXPECT_EQ(ExceptionOf(Write(0x0100, 3)), 0x55) << "parameters are locked";
    EXPECT_EQ(ExceptionOf(Write(0x2501, 1)), 0) << "commands are not parameters";
    Write(0x0D07, 1111);
    EXPECT_EQ(Read(0x0D07), 2) << "a wrong password keeps the lock";
    Write(0x0D07, 4321);
    EXPECT_EQ(Read(0x0D07), 0);
    EXPECT_EQ(ExceptionOf(Write(0x0100, 3)), 0);

    // Another write between the two equal ones breaks the pair, so no lock is set.
    Write(0x0D07, 5);
    Write(0x0100, 4);
    Write(0x0D07, 5);
    EXPECT_EQ(Read(0x0D07), 0) << "the two writes must follow each other";
}

// A drive takes the run commands of the link only with 00-02 = 2 and its frequency command only
// with 00-05 = 5; it stores both words either way.
TEST_F(DriveSim, CommandSourcesDecideWhatTheLinkCommands)
{
    // Run and frequency sources act separately. With {2, 0} the drive runs at the 1500 left by the
    // keypad although 0x2502 holds 3000; with {1, 5} it takes the 3000 as set frequency but does
    // not run, so its output stays 0.
    const struct {
        int runSource;
        int frequencySource;
        bool runs;
        int frequency;
    } cases[] = {{0, 0, false, 0}, {0, 5, false, 0}, {2, 0, true, 1500}, {2, 5, true, 3000}, {1, 5, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "00-02 " << c.runSource << ", 00-05 " << c.frequencySource);
        // A new simulator for each case keeps a running drive or a stored source from leaking into
        // the next one.
        DriveSimulator sim{{1}, 1205};
        sim.SetRegister(1, 0x2523, 1500);   // the set frequency the keypad left
        auto write = [&sim](int reg, int value) { sim.Handle(WriteFrame(1, reg, value)); };
        write(0x0002, c.runSource);
        write(0x0005, c.frequencySource);
        write(0x2502, 3000);
        write(0x2501, 0x0001);
        EXPECT_EQ(sim.Register(1, 0x2501), 0x0001);
        EXPECT_EQ(sim.Register(1, 0x2502), 3000);
        EXPECT_EQ(sim.Register(1, 0x2523), c.frequencySource == 5 ? 3000 : 1500);
        EXPECT_EQ(sim.Register(1, 0x2520) & 1, c.runs ? 1 : 0);
        EXPECT_EQ(sim.Register(1, 0x2524), c.frequency);
        write(0x0002, 0);
        EXPECT_EQ(sim.Register(1, 0x2520) & 1, 0) << "a run source taken from the link stops the drive";
    }
}

TEST_F(DriveSim, RunningBitFollowsTheCommandWord)
{
    Write(0x0002, 2);
    Write(0x0005, 5);
    Write(0x2502, 5000);
    // With the link as frequency source, the set frequency follows the command before the drive
    // runs.
    EXPECT_EQ(Read(0x2523), 5000);
    EXPECT_EQ(Read(0x2520) & 1, 0);
    Write(0x2501, 0x0023);
    EXPECT_EQ(Read(0x2501), 0x0023);
    // The two low status bits are running (1) and reverse (2). No ramp times are set here, so the
    // output reaches 5000 at once and falls to 0 at once.
    EXPECT_EQ(Read(0x2520) & 3, 3);
    EXPECT_EQ(Read(0x2524), 5000);
    Write(0x2501, 0x0000);
    EXPECT_EQ(Read(0x2520) & 3, 0);
    EXPECT_EQ(Read(0x2524), 0);
}

// With ramp times set, the drive moves on the simulator's clock only.
class DriveSimMotion : public DriveSim {
protected:
    void SetUp() override
    {
        // Time stands still between calls of AdvanceClock, so the ramps can be checked for exact
        // values. It is switched before the first write so that nothing depends on real time.
        m_sim.SetManualClock(true);
        Write(0x0002, 2);      // run commands and frequency from the link
        Write(0x0005, 5);
        // A ramp time covers this whole span: 2.0 s for 5000 means 2500 per second going up, and
        // 1.0 s means 5000 per second coming down.
        Write(0x000C, 5000);   // 00-12 upper limit, the ramps' span
        Write(0x000E, 20);     // 00-14 acceleration 2.0 s
        Write(0x000F, 10);     // 00-15 deceleration 1.0 s
        Write(0x0012, 600);    // 00-18 jog 6.00 Hz
        Write(0x0013, 5);      // 00-19 jog acceleration 0.5 s
        Write(0x0014, 5);      // 00-20 jog deceleration 0.5 s
        Write(0x2502, 5000);
    }
};

TEST_F(DriveSimMotion, OutputRampsWithTheAccelerationAndDecelerationTimes)
{
    Write(0x2501, 0x0001);
    EXPECT_EQ(Read(0x2520), 0x0005) << "running and ready while it ramps up";
    EXPECT_EQ(Read(0x2524), 0);
    m_sim.AdvanceClock(1000);
    EXPECT_EQ(Read(0x2524), 2500);
    // Full speed draws 30 below. With 12 of it constant and the other 18 halved at half speed, 21
    // would be the steady value here, so anything above comes from accelerating.
    EXPECT_GT(Read(0x2527), 12 + 9) << "the current rises while the drive accelerates";
    EXPECT_EQ(Read(0x2525), 1100);
    EXPECT_EQ(Read(0x2522), 0x0041) << "S1 (forward run) and R1 (running)";
    // 2.5 s have now passed on a 2.0 s ramp, so this also checks that the output stops at the set
    // frequency.
    m_sim.AdvanceClock(1500);
    EXPECT_EQ(Read(0x2524), 5000);
    EXPECT_EQ(Read(0x2527), 30) << "steady: magnetising and load current";
    EXPECT_EQ(Read(0x2526), 311);

    Write(0x2501, 0x0000);
    // Half of the 1.0 s deceleration leaves half of 5000.
    m_sim.AdvanceClock(500);
    EXPECT_EQ(Read(0x2524), 2500);
    EXPECT_EQ(Read(0x2520), 0x0005) << "still running while it ramps down";
    EXPECT_GT(Read(0x2526), 311) << "the DC bus rises while the drive decelerates";
    m_sim.AdvanceClock(600);
    EXPECT_EQ(Read(0x2524), 0);
    EXPECT_EQ(Read(0x2520), 0x0004);
    EXPECT_EQ(Read(0x2527), 0);
    EXPECT_EQ(Read(0x2522), 0x0000);
}

TEST_F(DriveSimMotion, ReversingRampsDownThroughZeroAndJogRunsAtTheJogFrequency)
{
    Write(0x2501, 0x0001);
    m_sim.AdvanceClock(3000);
    // Reverses a drive that is already at 5000. The direction bit must wait until the output has
    // passed zero, not follow the command.
    Write(0x2501, 0x0003);
    m_sim.AdvanceClock(500);
    EXPECT_EQ(Read(0x2524), 2500);
    EXPECT_EQ(Read(0x2520) & 0x0002, 0) << "still turning forward";
    // The first 500 ms bring the remaining 2500 down at 5000 per second; the other 500 ms climb at
    // 2500 per second to 1250.
    m_sim.AdvanceClock(1000);
    EXPECT_EQ(Read(0x2524), 1250) << "0.5 s down to zero, then 0.5 s up in reverse";
    EXPECT_EQ(Read(0x2520), 0x0007);
    EXPECT_EQ(Read(0x2522), 0x0042) << "S2 (reverse run) and R1";

    Write(0x2501, 0x0000);
    // From 1250 the stop takes a quarter of a second, so the jog surely starts at standstill.
    m_sim.AdvanceClock(2000);
    Write(0x2501, 0x0010);
    // Longer than the jog acceleration of 0.5 s, so the jog frequency has been reached.
    m_sim.AdvanceClock(1000);
    EXPECT_EQ(Read(0x2524), 600);
    EXPECT_EQ(Read(0x2520), 0x0005) << "jog forward";
    EXPECT_EQ(Read(0x2522), 0x0044) << "S3 (jog) and R1";
}

TEST_F(DriveSimMotion, TripStopsTheDriveUntilAFaultReset)
{
    Write(0x2501, 0x0001);
    m_sim.AdvanceClock(3000);
    m_sim.TripDrive(1, 19, 500);
    // Stops 100 ms short of the delay to show that the trip does not come early; the next step
    // lands exactly on it.
    m_sim.AdvanceClock(400);
    EXPECT_EQ(Read(0x2521), 0);
    m_sim.AdvanceClock(100);
    EXPECT_EQ(Read(0x2521), 19);
    EXPECT_EQ(Read(0x2520), 0x0008) << "fault, neither ready nor running";
    // A trip cuts the output at once, without the deceleration ramp.
    EXPECT_EQ(Read(0x2524), 0);
    EXPECT_EQ(Read(0x2522), 0x0000);

    // This word resets the fault but does not contain the run bit, so the drive comes back ready
    // and standing.
    Write(0x2501, 0x0008);
    EXPECT_EQ(Read(0x2521), 0);
    EXPECT_EQ(Read(0x2520), 0x0004);
}

TEST_F(DriveSim, HandSetStatusValuesStayUntilTheDriveMoves)
{
    m_sim.SetRegister(1, 0x2520, 0x0006);
    m_sim.SetRegister(1, 0x2522, 0x0041);
    EXPECT_EQ(Read(0x2520), 0x0006);
    EXPECT_EQ(Read(0x2522), 0x0041);
    Write(0x0002, 2);
    Write(0x0005, 5);
    Write(0x2502, 1000);
    // The run command makes the drive work out its status again: the 0x0006 set by hand gives way
    // to running and ready.
    Write(0x2501, 0x0001);
    EXPECT_EQ(Read(0x2520), 0x0005);
    EXPECT_EQ(Read(0x2524), 1000);
}

TEST_F(DriveSim, BroadcastIsCarriedOutButNeverAnswered)
{
    // Station 0 addresses all drives together. Both kinds of write must reach each map, and even a
    // read gets no answer.
    EXPECT_TRUE(m_sim.Handle(WriteFrame(0, 0x0003, 9)).bytes.empty());
    EXPECT_TRUE(m_sim.Handle(WriteManyFrame(0, 0x0E01, {1, 2})).bytes.empty());
    EXPECT_TRUE(m_sim.Handle(ReadFrame(0, 0x0003, 1)).bytes.empty());
    for (int station : {1, 2}) {
        EXPECT_EQ(Read(0x0003, station), 9);
        EXPECT_EQ(Read(0x0E02, station), 2);
    }
}

TEST_F(DriveSim, OtherStationsAndBadFramesGetNoReply)
{
    EXPECT_TRUE(m_sim.Handle(ReadFrame(3, 0x0000, 1)).bytes.empty());
    Frame spoiled = ReadFrame(1, 0x0000, 1);
    // Flips one bit in the last byte, which belongs to the CRC, so the request itself is still
    // well formed.
    spoiled[7] ^= 1;
    EXPECT_TRUE(m_sim.Handle(spoiled).bytes.empty());
    const std::vector<SimLogEntry> log = m_sim.Log();
    // Requests without a reply are logged too, with the reason as a note.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].note, "no such station");
    EXPECT_EQ(log[1].note, "bad frame, ignored");
}

TEST_F(DriveSim, FaultsApplyToRequestsThatTouchTheirRegister)
{
    // The count of 2 is used up just by requests to station 1 that include 0x0D05. Nine registers
    // from 0x0D00 reach 0x0D08 and use one; five end at 0x0D04 and use none, nor does station 2.
    // The write uses the second, so the last read is answered and still finds 0.
    m_sim.InjectFault(1, 0x0D05, SimFault::Silent(2));
    EXPECT_TRUE(m_sim.Handle(ReadFrame(1, 0x0D00, 9)).bytes.empty()) << "the block holds 13-05";
    EXPECT_EQ(m_sim.Handle(ReadFrame(1, 0x0D00, 5)).bytes.size(), 15u) << "13-00 to 13-04 do not";
    EXPECT_EQ(m_sim.Handle(ReadFrame(2, 0x0D05, 1)).bytes.size(), 7u) << "another station";
    EXPECT_TRUE(m_sim.Handle(WriteFrame(1, 0x0D05, 1)).bytes.empty());
    EXPECT_EQ(Read(0x0D05), 0) << "silence carries nothing out, and two requests used it up";

    m_sim.InjectFault(1, 0x0100, SimFault::Crc());
    EXPECT_FALSE(SimCrcMatches(m_sim.Handle(ReadFrame(1, 0x0100, 1)).bytes));
    EXPECT_FALSE(SimCrcMatches(m_sim.Handle(ReadFrame(1, 0x0100, 1)).bytes)) << "persistent";
    // A fault without a count does not wear off, so it has to be removed before the next ones are
    // tried.
    m_sim.ClearFaults();

    m_sim.InjectFault(1, 0x0100, SimFault::Short(4, 1));
    EXPECT_EQ(m_sim.Handle(ReadFrame(1, 0x0100, 1)).bytes.size(), 4u);
    m_sim.InjectFault(1, 0x0100, SimFault::Late(250, 1));
    const DriveSimulator::Answer late = m_sim.Handle(WriteFrame(1, 0x0100, 8));
    // The delay is handed back with the answer, so the test can check it directly.
    EXPECT_EQ(late.delayMs, 250);
    EXPECT_EQ(Read(0x0100), 8) << "a late reply is carried out";
    m_sim.InjectFault(1, 0x0100, SimFault::AsStation(7, 1));
    const Frame wrong = m_sim.Handle(ReadFrame(1, 0x0100, 1)).bytes;
    EXPECT_EQ(wrong[0], 7);
    // The CRC fits the changed station number, so a receiver can notice this fault only by
    // comparing the station.
    EXPECT_TRUE(SimCrcMatches(wrong));
    m_sim.InjectFault(1, 0x0100, SimFault::Code(0x53, 1));
    EXPECT_EQ(ExceptionOf(Write(0x0100, 9)), 0x53);
    EXPECT_EQ(Read(0x0100), 8) << "an exception carries nothing out";
}

TEST_F(DriveSim, LogStampsEveryRequest)
{
    Read(0x0000);
    m_sim.InjectFault(1, 0x0001, SimFault::Silent(1));
    m_sim.Handle(ReadFrame(1, 0x0001, 1));
    const std::vector<SimLogEntry> log = m_sim.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_LE(log[0].timeUs, log[1].timeUs);
    EXPECT_EQ(log[0].request, ReadFrame(1, 0x0000, 1));
    EXPECT_EQ(log[0].reply.size(), 7u);
    // A silenced request leaves an entry with an empty reply, which the text shows as "-" with the
    // fault named after it.
    EXPECT_TRUE(log[1].reply.empty());
    EXPECT_NE(log[1].Text().find("req 01 03 00 01 00 01"), std::string::npos) << log[1].Text();
    EXPECT_NE(log[1].Text().find("rep -  (fault: silence)"), std::string::npos) << log[1].Text();
    m_sim.ClearLog();
    EXPECT_TRUE(m_sim.Log().empty());
}

TEST(SimFramer, CutsTheStreamIntoRequests)
{
    const Frame read = ReadFrame(1, 0x0100, 2);
    const Frame many = WriteManyFrame(1, 0x0100, {1, 2, 3});
    Frame stream = read;
    stream.insert(stream.end(), many.begin(), many.end());
    SimFramer framer;
    std::vector<Frame> frames;
    // Feeding single bytes shows that the framer finds each end by itself: 8 bytes for the read,
    // 15 for the write, whose length depends on its byte count.
    for (std::uint8_t byte : stream)
        for (Frame& f : framer.Feed(&byte, 1))
            frames.push_back(f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], read);
    EXPECT_EQ(frames[1], many);
    EXPECT_FALSE(framer.Pending());

    // The framer cannot tell the length of a function it does not know, so it holds the bytes back
    // until Flush hands them over as one frame.
    const Frame unknown = WithCrc({1, 0x2B, 0x0E});
    EXPECT_TRUE(framer.Feed(unknown.data(), unknown.size()).empty());
    EXPECT_TRUE(framer.Pending());
    EXPECT_EQ(framer.Flush(), unknown);
}
