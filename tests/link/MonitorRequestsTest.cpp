// The requests of the monitoring windows against the simulated drive: what goes on the wire, how
// each outcome is judged and told, and the two frequency conversions.
#include "MessageRecorder.h"
#include "MonitorRequests.h"
#include "SimLinkFixture.h"

#include <clocale>

namespace {
struct KindCase {
    MonitorRequest request;
    const char* wire;   // function, register and count or value of the request
    size_t replyLength;
};

// Skips the four characters of "req " and the three of the station, then takes five hex pairs with
// four blanks between them, 14 characters in all.
std::string RequestText(const SimLogEntry& entry)
{
    const std::string text = entry.Text();
    const size_t at = text.find("req ");
    return text.substr(at + 7, 14);
}
} // namespace

class MonitorRequests : public SimLinkTest {};

TEST_F(MonitorRequests, EachKindSendsItsRequestAndTakesItsReply)
{
    m_sim.SetRegister(2, 0x000C, 5000);
    m_sim.SetRegister(2, 0x000D, 300);
    // A read of n registers is answered with 5 + 2n bytes, so 8 registers give 21 and 16 give 37;
    // a write is answered with 8 bytes.
    const KindCase cases[] = {
        {MonitorRequest::ReadControlWord, "03 25 01 00 01", 7},
        {MonitorRequest::WriteControlWord, "06 25 01 12 34", 8},
        {MonitorRequest::WriteFrequencyDirect, "06 25 02 12 34", 8},
        {MonitorRequest::WriteFrequency, "06 25 02 12 34", 8},
        {MonitorRequest::ReadStatusWord, "03 25 20 00 01", 7},
        {MonitorRequest::ReadStatusBlock, "03 25 20 00 08", 21},
        {MonitorRequest::ReadTerminalWord, "03 25 22 00 01", 7},
        {MonitorRequest::ReadMonitorBlock, "03 25 23 00 10", 37},
        {MonitorRequest::ReadCommandSources, "03 00 02 00 05", 15},
        {MonitorRequest::ReadFrequencyLimits, "03 00 0C 00 02", 9},
    };
    for (const KindCase& c : cases) {
        // With the log emptied each round, a single entry shows that the request went out once,
        // without a repeat.
        m_sim.ClearLog();
        // The value 0x1234 is passed for reads too, but their frames carry the register count in
        // its place.
        const MonitorReply reply = SendMonitorRequest(&m_link, c.request, 0x102, 0x1234);
        EXPECT_EQ(reply.outcome, MonitorOutcome::Ok) << c.wire;
        EXPECT_EQ(KindOf(c.request).replyLength, c.replyLength) << c.wire;
        const auto log = m_sim.Log();
        ASSERT_EQ(log.size(), 1u) << c.wire;
        EXPECT_EQ(RequestText(log[0]), c.wire) << "station 0x102 goes out as its low byte 02";
        EXPECT_EQ(log[0].reply.size(), c.replyLength) << c.wire;
    }
    const MonitorReply limits = SendMonitorRequest(&m_link, MonitorRequest::ReadFrequencyLimits, 2);
    EXPECT_EQ(limits.Register(0), 5000);
    EXPECT_EQ(limits.Register(1), 300);
}

TEST_F(MonitorRequests, PausedKindsWaitTenMillisecondsFirst)
{
    for (const MonitorRequest request : {MonitorRequest::ReadControlWord, MonitorRequest::ReadStatusBlock}) {
        const auto start = std::chrono::steady_clock::now();
        SendMonitorRequest(&m_link, request, 1);
        // Only the lower bound is checked, since a busy machine can stretch the time.
        EXPECT_GE(MsSince(start), 10);
    }
    EXPECT_FALSE(KindOf(MonitorRequest::ReadStatusWord).delayed);
    // The two frequency writes put the same frame on the wire; this one goes without the pause.
    EXPECT_FALSE(KindOf(MonitorRequest::WriteFrequencyDirect).delayed);
    EXPECT_TRUE(KindOf(MonitorRequest::WriteFrequency).delayed);
}

TEST_F(MonitorRequests, OutcomesAndTheirMessages)
{
    struct Case {
        SimFault fault;
        MonitorOutcome outcome;
        const char* text;
    };
    // A drive's exception ends as WrongFunction with the general text, so its code 0x52 is not
    // told to the user here.
    const Case cases[] = {
        {SimFault::Crc(1), MonitorOutcome::Crc, "CRC parity error!"},
        {SimFault::Silent(1), MonitorOutcome::Timeout, "TimeOut!"},
        {SimFault::Code(0x52, 1), MonitorOutcome::WrongFunction, "Communication error!"},
    };
    for (const Case& c : cases) {
        m_sim.InjectFault(1, 0x2520, c.fault);
        const MonitorReply reply = SendMonitorRequest(&m_link, MonitorRequest::ReadStatusBlock, 1);
        EXPECT_EQ(reply.outcome, c.outcome) << c.text;
        // The recorder starts after the request, so the one text it holds comes from ShowOutcome.
        MessageRecorder messages;
        EXPECT_TRUE(ShowOutcome(reply.outcome));
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromLatin1(c.text)});
    }
    EXPECT_EQ(SendMonitorRequest(nullptr, MonitorRequest::ReadControlWord, 1).outcome, MonitorOutcome::Comm);
    // A link result that is not known, here 7, becomes Other although the last two arguments
    // agree.
    EXPECT_EQ(OutcomeOf(7, 3, 3), MonitorOutcome::Other);
    MessageRecorder messages;
    // ShowOutcome returns whether it showed a message. Other returns false just as Ok does, so
    // false alone does not mean success.
    EXPECT_FALSE(ShowOutcome(MonitorOutcome::Other));
    EXPECT_FALSE(ShowOutcome(MonitorOutcome::Ok));
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_TRUE(IsLinkFailure(MonitorOutcome::Comm));
    EXPECT_FALSE(IsLinkFailure(MonitorOutcome::WrongFunction));
}

TEST(MonitorFrequency, KeypadAddsABitBeforeItTruncatesThePanelDoesNot)
{
    struct Case {
        const char* text;
        long long keypad;
        long long panel;
    };
    // In binary, 0.29 times 100 is slightly below 29, so plain truncation gives 28; the small
    // addition lifts the keypad's result to 29. Text after the number is ignored, and an empty
    // text counts as 0.
    const Case cases[] = {
        {"0.29", 29, 28}, {"50.00", 5000, 5000}, {"700", 70000, 70000}, {"1200.00", 120000, 120000},
        {"", 0, 0},       {"12.5Hz", 1250, 1250}, {"0.01", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeypadFrequencyValue(QString::fromLatin1(c.text)), c.keypad) << c.text;
        EXPECT_EQ(PanelFrequencyValue(QString::fromLatin1(c.text)), c.panel) << c.text;
    }
    // Thirty nines are about 1e30, far beyond a long long, and converting such a double is
    // undefined in C++, so the result is limited to 1e15.
    EXPECT_EQ(PanelFrequencyValue(QString(30, QLatin1Char('9'))), 1000000000000000LL) << "bounded, not undefined";
}

TEST(MonitorFrequency, NumbersReadTheSameInAnyLocale)
{
    // German writes a decimal comma, so a parser that follows the locale would stop at the point
    // and read 12. setlocale returns null if the locale is not installed; then nothing was changed
    // and nothing needs restoring.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(LeadingDouble(QStringLiteral("12.75")), 12.75);
    EXPECT_DOUBLE_EQ(LeadingDouble(QStringLiteral(" 3.5.1")), 3.5);
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
}
