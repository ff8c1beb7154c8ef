// The one-register write against the simulated drives: what went out, and how each answer is
// reported.
#include "SimLinkFixture.h"
#include "SingleRegisterWrite.h"

#include <thread>

TEST_F(SimLinkTest, SingleRegisterWriteReportsEachAnswer)
{
    // The result and carriedOut are separate on purpose: a spoiled echo gives ERR_CRC although the
    // drive has stored the value, while an exception gives ERR_OK although it has not.
    struct Case {
        const char* name;
        bool inject;
        SimFault fault;
        ErrType result;
        bool exception;
        quint8 code;
        bool carriedOut;
    };
    const Case cases[] = {
        {"echo", false, {}, ERR_OK, false, 0, true},
        {"exception", true, SimFault::Code(0x54), ERR_OK, true, 0x54, false},
        {"silence", true, SimFault::Silent(), ERR_TIMEOUT, false, 0, false},
        {"spoiled echo", true, SimFault::Crc(), ERR_CRC, false, 0, true},
    };
    quint16 value = 6000;
    for (const Case& c : cases) {
        // These faults are injected without a count and must last for both passes of the inner
        // loop, so they have to be removed before the next case.
        m_sim.ClearFaults();
        m_sim.ClearLog();
        if (c.inject)
            m_sim.InjectFault(2, 0x0102, c.fault);
        const quint16 before = m_sim.Register(2, 0x0102);
        // A fresh value for each case, 6001 to 6004, so that a register left over from an earlier
        // case cannot pass for a successful write.
        ++value;
        for (bool delayed : {false, true}) {
            const RegisterReply reply = WriteSingleRegister(&m_link, 2, 0x0102, value, delayed);
            EXPECT_EQ(reply.result, c.result) << c.name << delayed;
            EXPECT_EQ(reply.exception, c.exception) << c.name << delayed;
            EXPECT_EQ(reply.exceptionCode, c.code) << c.name << delayed;
            EXPECT_EQ(reply.Ok(), !c.exception && c.result == ERR_OK) << c.name << delayed;
        }
        EXPECT_EQ(m_sim.Register(2, 0x0102), c.carriedOut ? value : before) << c.name;
        quint8 expected[8];
        BuildWriteSingleRequest(2, 0x0102, value, expected);
        const std::vector<SimLogEntry> log = m_sim.Log();
        // One request for each of the two passes, even after silence or a bad CRC: the write is
        // not repeated on its own.
        ASSERT_EQ(log.size(), 2u) << c.name;
        for (const SimLogEntry& entry : log)
            EXPECT_EQ(entry.request, std::vector<std::uint8_t>(expected, expected + 8)) << c.name;
    }
}

TEST_F(SimLinkTest, SingleRegisterBroadcastAwaitsNoEcho)
{
    m_sim.ClearLog();
    const RegisterReply reply = WriteSingleRegister(&m_link, kBroadcastStation, 0x0003, 7);
    EXPECT_TRUE(reply.Ok());
    // There is no echo to wait for, so the log is polled for up to about 2 seconds before the
    // registers are checked.
    for (int i = 0; i < 2000 && m_sim.Log().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int station : {1, 2, 3})
        EXPECT_EQ(m_sim.Register(station, 0x0003), 7) << station;
    ASSERT_EQ(m_sim.Log().size(), 1u);
    EXPECT_TRUE(m_sim.Log()[0].reply.empty());
}

TEST(SingleRegisterWrite, WithoutALinkIsACommunicationFailure)
{
    // A missing link is reported like a failed one, so callers need no separate check for null.
    const RegisterReply reply = WriteSingleRegister(nullptr, 1, 0x0102, 1);
    EXPECT_EQ(reply.result, ERR_COMM);
    EXPECT_FALSE(reply.Ok());
}
