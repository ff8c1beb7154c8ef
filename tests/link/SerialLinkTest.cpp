// The link against the simulated drives on a pseudo-terminal.
#include "ConnectSequence.h"
#include "LinkTexts.h"
#include "SerialTtyTransport.h"
#include "SimCrc.h"
#include "SimLinkFixture.h"

#include <QTemporaryFile>
#include <atomic>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {
// Waits until the simulator has handled count requests.
void AwaitRequests(const DriveSimulator& sim, size_t count)
{
    // Gives up silently after 2 seconds, so the caller has to check the log size itself; a
    // simulator that never got the request shows up there and not here.
    const Clock::time_point start = Clock::now();
    while (sim.Log().size() < count && MsSince(start) < 2000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Waits until count bytes of replies wait unread at the terminal, looked at through a descriptor
// of its own so that nothing is taken from the link.
void AwaitReplyBytes(const SimPtyServer& pty, int count)
{
    // O_NOCTTY keeps the test process from taking the pseudo-terminal as its controlling terminal,
    // and O_NONBLOCK keeps the open from waiting on the line.
    const int fd = ::open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // A fatal assertion leaves only this helper. The calling test goes on to its next line, with
    // the failure already recorded.
    ASSERT_GE(fd, 0);
    const Clock::time_point start = Clock::now();
    int queued = 0;
    // FIONREAD reports how many bytes are queued without reading them. A failing ioctl counts as
    // "not there yet" and is tried again until the 2 seconds are over.
    while ((::ioctl(fd, FIONREAD, &queued) != 0 || queued < count) && MsSince(start) < 2000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::close(fd);
    EXPECT_GE(queued, count);
}
} // namespace

TEST_F(SimLinkTest, ReplyReceived)
{
    // Two registers make a reply of 9 bytes: station, function, byte count, 4 data bytes and 2 of
    // CRC. The values 1205 and 1234 are the ones the fixture builds its simulator with.
    ASSERT_EQ(ReadRegisters(1, 0x0D00, 2), ERR_OK);
    EXPECT_EQ(m_reply[0], 1);
    EXPECT_EQ(m_reply[1], kFuncReadHolding);
    EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 1205);
    EXPECT_EQ(ReplyRegister(m_reply.data(), 1), 1234);
}

TEST_F(SimLinkTest, FaultsGiveTheirLinkResults)
{
    struct Case { SimFault fault; ErrType result; const char* text; };
    const Case cases[] = {
        {SimFault::Silent(1), ERR_TIMEOUT, "TimeOut!"},
        {SimFault::Short(5, 1), ERR_TIMEOUT, "TimeOut!"},
        {SimFault::Crc(1), ERR_CRC, "CRC parity error!"},
    };
    for (const Case& c : cases) {
        // The fault is tied to station 2 and this register, so the same read has to be repeated
        // below to show that the fault is used up.
        m_sim.InjectFault(2, 0x0D01, c.fault);
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(ReadRegisters(2, 0x0D01), c.result) << c.text;
        EXPECT_EQ(LinkResultText(c.result), QString::fromLatin1(c.text));
        // At 19200 baud without parity ReplyTimeoutMs(8, 7) is 8 ms of wire time plus the 150 ms
        // allowance, 158 ms. The bound is therefore 2 x 158 + 100 = 416 ms, which leaves room for
        // clean-up after the failure but not for a further full wait.
        EXPECT_LT(MsSince(start), 2 * long(m_link.ReplyTimeoutMs(8, 7)) + 100) << c.text;
        // Also shows that a failed transaction leaves nothing on the line that would upset the
        // next one.
        ASSERT_EQ(ReadRegisters(2, 0x0D01), ERR_OK) << "the fault spoiled one request only";
        EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 1234);
    }
}

TEST_F(SimLinkTest, TimeOutWaitsForTheWireTimeAndTheAllowance)
{
    m_sim.InjectFault(1, 0x0D00, SimFault::Silent(1));
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(ReadRegisters(1, 0x0D00), ERR_TIMEOUT);
    const long long elapsed = MsSince(start);
    // The lower bound uses the allowance alone, 150 ms; the upper one is 158 + 60 = 218 ms.
    // Together they catch a link that gives up early as well as one that waits a second time.
    EXPECT_GE(elapsed, kTestAllowanceMs);
    EXPECT_LT(elapsed, long(m_link.ReplyTimeoutMs(8, 7)) + 60);
}

TEST_F(SimLinkTest, ExceptionReplyEndsAfterFiveBytes)
{
    // An unmapped register: the drive's own address error, before the 37 bytes asked for.
    const Clock::time_point start = Clock::now();
    // The result is ERR_OK although the drive refused: it tells only that a frame came in
    // properly. A caller has to look for an exception reply before it uses the data.
    ASSERT_EQ(ReadRegisters(1, 0x3000, 16), ERR_OK);
    // A link that held out for all 37 bytes (5 + 2 x 16) would run into its time-out, here 24 +
    // 150 = 174 ms. Finishing sooner proves that the five bytes were recognised as a complete
    // reply.
    EXPECT_LT(MsSince(start), long(m_link.ReplyTimeoutMs(8, 37)));
    EXPECT_TRUE(IsExceptionReply(m_reply.data(), kFuncReadHolding));
    EXPECT_EQ(ExceptionCode(m_reply.data()), 0x52);
    EXPECT_EQ(DriveExceptionText(ExceptionCode(m_reply.data())), QStringLiteral("Address Error "));

    // This register is mapped and normally reads 1205, so the code can only come from the injected
    // fault; it reaches the caller unchanged.
    m_sim.InjectFault(1, 0x0D00, SimFault::Code(0x54, 1));
    ASSERT_EQ(ReadRegisters(1, 0x0D00), ERR_OK);
    EXPECT_EQ(ExceptionCode(m_reply.data()), 0x54);
}

TEST_F(SimLinkTest, WrongStationReplyIsAccepted)
{
    m_sim.InjectFault(1, 0x0D00, SimFault::AsStation(9, 1));
    // The station in the reply is not compared with the one in the request. ERR_OK is thus no
    // proof of who answered, and callers that care have to look at byte 0 themselves.
    ASSERT_EQ(ReadRegisters(1, 0x0D00), ERR_OK);
    EXPECT_EQ(m_reply[0], 9);
    EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 1205);
}

TEST_F(SimLinkTest, LateReplyIsNotTakenForTheNextOne)
{
    // With the fixture's settings this is 158 ms, so the two replies are due 173 ms and 168 ms
    // late: after the link has given up, but close enough to meet the next transaction.
    const int timeout = int(m_link.ReplyTimeoutMs(8, 7));
    struct Case { int lateByMs; bool awaitLateReply; const char* what; };
    const Case cases[] = {
        {timeout + 15, false, "late reply comes in while the next transaction waits"},
        {timeout + 10, true, "late reply comes in before the next request"},
    };
    for (const Case& c : cases) {
        // The late reply and the next one are both 7 bytes long with a good CRC. Only the register
        // value tells them apart, which is why the next read asks for 0x0D01 (1234) and not for
        // 0x0D00 (1205) again.
        m_sim.InjectFault(1, 0x0D00, SimFault::Late(c.lateByMs, 1));
        ASSERT_EQ(ReadRegisters(1, 0x0D00), ERR_TIMEOUT) << c.what;
        if (c.awaitLateReply)
            AwaitReplyBytes(m_pty, 7);
        // In the first case the request goes out before the old reply is in, so dropping queued
        // input ahead of the request would not be enough on its own.
        ASSERT_EQ(ReadRegisters(1, 0x0D01), ERR_OK) << c.what;
        EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 1234) << c.what;
        // A third read catches a link that has slipped by one reply: it would report 1234 here.
        ASSERT_EQ(ReadRegisters(1, 0x0D00), ERR_OK) << c.what;
        EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 1205) << c.what;
    }
}

TEST_F(SimLinkTest, ShortReplyPaddedWithZerosIsACrcError)
{
    // After a whole frame the CRC stays good over the zeros that follow it.
    m_sim.InjectFault(1, 0x0D00, SimFault::Padded(1));
    // Nine registers need 3 + 18 + 2 = 23 bytes, and the padded frame fills them. As its CRC still
    // works out, the error has to be found by other means; the byte count gives the frame away, 2
    // where 18 is due.
    ASSERT_EQ(ReadRegisters(1, 0x0D00, 9), ERR_CRC);
    EXPECT_EQ(m_reply[2], 2);
    ASSERT_EQ(ReadRegisters(1, 0x0D00, 9), ERR_OK);
    EXPECT_EQ(m_reply[2], 18);
}

TEST_F(SimLinkTest, StaleInputIsDroppedBeforeTheRequest)
{
    quint8 request[8];
    BuildReadRequest(1, 0x0D00, 1, request);
    // A bare Write sends the request without collecting the answer, so the 7-byte reply stays in
    // the terminal's input as stale data.
    ASSERT_EQ(m_link.Write(request, 8, nullptr, 800), 8);
    // Without this wait the reply might arrive only after the next request, and the test would no
    // longer cover input that is already queued.
    AwaitReplyBytes(m_pty, 7);
    // The stale frame is valid and has the expected length. If it were not dropped first, this
    // read would succeed with 1205.
    ASSERT_EQ(ReadRegisters(1, 0x0D01), ERR_OK);
    EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 1234);
}

TEST_F(SimLinkTest, ReceiveGuardPassesUpTo160Bytes)
{
    // Two replies that make exactly 160 bytes: 7 for one register, 153 for 74.
    quint8 one[8];
    quint8 many[8];
    BuildReadRequest(1, 0x0000, 1, one);
    BuildReadRequest(1, 0x0100, 74, many);
    // A fatal assertion in here ends only the lambda, not the test. Both replies are left unread
    // on purpose, so that one Read can ask for them together.
    const auto askBoth = [&] {
        ASSERT_EQ(m_link.Write(one, 8, nullptr, 800), 8);
        ASSERT_EQ(m_link.Write(many, 8, nullptr, 800), 8);
    };

    askBoth();
    std::vector<quint8> buffer(200, 0);
    quint32 got = 0;
    ASSERT_EQ(m_link.Read(buffer.data(), 160, &got, 500), 160);
    EXPECT_EQ(got, 160u);
    // The CRC is checked frame by frame, since the 160 bytes are two separate replies that merely
    // lie next to each other.
    EXPECT_TRUE(m_link.CheckCrc(buffer.data(), 7));
    EXPECT_TRUE(m_link.CheckCrc(buffer.data() + 7, 153));

    askBoth();
    // All 160 bytes must be queued before the refused read. Any that came later would escape its
    // purge and could satisfy the 7-byte read below.
    AwaitReplyBytes(m_pty, 160);
    // A value that no read here could return, so that the zero checked below must have been
    // written by the refused call.
    got = 99;
    EXPECT_EQ(m_link.Read(buffer.data(), 161, &got, 500), 0);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(m_link.Read(buffer.data(), 7, &got, 30), 0) << "the refused read purged the input";
}

TEST_F(SimLinkTest, BroadcastWriteReachesEveryStationWithoutReply)
{
    quint8 request[8];
    BuildWriteSingleRequest(kBroadcastStation, 0x0003, 7, request);
    quint32 written = 0;
    // Sent with Write and not with CommandSend, which would wait for a reply that no station gives
    // to a broadcast.
    ASSERT_EQ(m_link.Write(request, 8, &written, 800), 8);
    EXPECT_EQ(written, 8u);
    // Write can return before the simulator has taken the request in, and there is no reply to
    // wait for, so the log is the signal that the registers may be checked.
    AwaitRequests(m_sim, 1);
    for (int station : {1, 2, 3})
        EXPECT_EQ(m_sim.Register(station, 0x0003), 7) << station;
    ASSERT_EQ(m_sim.Log().size(), 1u);
    EXPECT_TRUE(m_sim.Log()[0].reply.empty());
}

TEST_F(SimLinkTest, TwoThreadsNeverInterleaveFrames)
{
    constexpr int kEach = 40;
    std::atomic<int> wrong{0};
    // Each thread has its own station, register and expected value, so a reply handed to the wrong
    // thread is counted. The buffers are local because the fixture's m_reply would be shared by
    // both threads.
    const auto run = [&](quint8 station, quint16 reg, quint16 expected) {
        for (int i = 0; i < kEach; ++i) {
            quint8 request[8];
            quint8 reply[7];
            BuildReadRequest(station, reg, 1, request);
            if (m_link.CommandSend(request, 8, reply, 7) != ERR_OK || ReplyRegister(reply, 0) != expected)
                ++wrong;
        }
    };
    std::thread first(run, quint8(1), quint16(0x0D00), quint16(1205));
    std::thread second(run, quint8(2), quint16(0x0D01), quint16(1234));
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
    const std::vector<SimLogEntry> log = m_sim.Log();
    // Two threads with 40 transactions each make 80 requests. A frame lost, repeated or merged
    // with another would change the number.
    ASSERT_EQ(log.size(), size_t(2 * kEach));
    for (const SimLogEntry& entry : log) {
        // Interleaved bytes would reach the simulator as a request of another length or with a bad
        // CRC, even if the callers happened to get plausible replies.
        EXPECT_EQ(entry.request.size(), 8u) << entry.Text();
        EXPECT_TRUE(SimCrcMatches(entry.request)) << entry.Text();
        EXPECT_TRUE(entry.note.empty()) << entry.Text();
        EXPECT_EQ(entry.reply.size(), 7u) << entry.Text();
    }
}

TEST_F(SimLinkTest, SendCommandDelayedPausesFirst)
{
    quint8 request[8];
    quint8 reply[7];
    BuildReadRequest(1, 0x0D00, 1, request);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(m_link.SendCommandDelayed(request, 8, reply, 7), ERR_OK);
    // Only the least pause is checked. The time also includes the transaction, so an upper bound
    // would depend on how busy the machine is.
    EXPECT_GE(MsSince(start), 10);
    EXPECT_EQ(ReplyRegister(reply, 0), 1205);
}

TEST_F(SimLinkTest, CloseIsIdempotentAndTheLinkOpensAgain)
{
    m_link.Close();
    m_link.Close();
    EXPECT_FALSE(m_link.IsOpen());
    // A closed link reports itself in two ways: ERR_COMM from a transaction, -1 from the bare
    // Write and Read. Zero is kept apart from that, as Read returns it when nothing came in.
    EXPECT_EQ(ReadRegisters(1, 0x0D00), ERR_COMM);
    quint8 byte = 0;
    EXPECT_EQ(m_link.Write(&byte, 1, nullptr, 100), -1);
    EXPECT_EQ(m_link.Read(&byte, 1, nullptr, 10), -1);
    // The same object is opened again, and with another rate, parity and stop bits, so nothing may
    // depend on the settings of the first opening.
    ASSERT_NE(m_link.InitComm(PortOf(m_pty), 9600, 8, 2, 2.0f, 2048, 2048), 0);
    ASSERT_EQ(ReadRegisters(1, 0x0D00), ERR_OK);
    EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 1205);
}

TEST_F(SimLinkTest, DeviceThatGoesAwayClosesTheLink)
{
    // A silent drive is no lost device.
    m_sim.InjectFault(1, 0x2501, SimFault::Silent(1));
    EXPECT_EQ(ReadRegisters(1, 0x2501), ERR_TIMEOUT);
    EXPECT_TRUE(m_link.IsOpen());
    EXPECT_TRUE(m_link.LostDevice().isEmpty());

    m_pty.SetUnplugAfter(1);
    // The device goes away after one more request, so this read still has to succeed; the next one
    // meets the loss.
    EXPECT_EQ(ReadRegisters(1, 0x2501), ERR_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadRegisters(1, 0x2501), ERR_COMM);
    // Ending within the 150 ms allowance shows that the loss itself was noticed, not just a reply
    // that failed to come.
    EXPECT_LT(MsSince(start), kTestAllowanceMs);
    EXPECT_FALSE(m_link.IsOpen());
    // The link closes by itself but keeps the name of the lost device, so that a caller can tell
    // this from an ordinary close. An explicit Close clears the name.
    EXPECT_EQ(m_link.LostDevice(), PortOf(m_pty));
    const quint8 bytes[2] = {1, 2};
    EXPECT_EQ(m_link.Write(bytes, 2, nullptr, 100), -1);

    m_link.Close();
    EXPECT_TRUE(m_link.LostDevice().isEmpty());
}

TEST_F(SimLinkTest, InvalidSettingsAndPortsDoNotOpen)
{
    QTemporaryFile plainFile;
    ASSERT_TRUE(plainFile.open());
    struct Case { QString port; quint32 baud; quint8 dataBits; quint8 parity; float stopBits; const char* what; };
    const Case cases[] = {
        {PortOf(m_pty), 12345, 8, 0, 1.0f, "odd baud rate"},
        {PortOf(m_pty), 0, 8, 0, 1.0f, "no baud rate"},
        {PortOf(m_pty), 19200, 6, 0, 1.0f, "six data bits"},
        {PortOf(m_pty), 19200, 8, 3, 1.0f, "parity 3"},
        {PortOf(m_pty), 19200, 8, 0, 1.5f, "one and a half stop bits"},
        {PortOf(m_pty), 19200, 8, 0, 0.0f, "no stop bits"},
        {QStringLiteral("/dev/k740-no-such-port"), 19200, 8, 0, 1.0f, "missing device"},
        {plainFile.fileName(), 19200, 8, 0, 1.0f, "a plain file"},
        {QString(), 19200, 8, 0, 1.0f, "empty port"},
        {QStringLiteral("COM1"), 19200, 8, 0, 1.0f, "a name that is no device path"},
    };
    for (const Case& c : cases) {
        // The fixture has already opened the link, so the first case also shows that a refused
        // opening does not leave the earlier connection in use.
        EXPECT_EQ(m_link.InitComm(c.port, c.baud, c.dataBits, c.parity, c.stopBits, 2048, 2048), 0) << c.what;
        EXPECT_FALSE(m_link.IsOpen()) << c.what;
    }
}

// Every line setting that the connection dialog offers (the communication dialog's are among
// them): the rate, the stop bits and odd parity read back from the terminal after the open, the
// data bits and the parity enable from the settings the open makes, since a pseudo-terminal
// always keeps 8 bits without parity.
TEST_F(SimLinkTest, LineSettingsOfTheDialogsReachTheTerminal)
{
    // In the order of the rate index that GetPortSettings takes, so speeds[baud] is the expected
    // value for each pass.
    const speed_t speeds[] = {B4800, B9600, B19200, B38400};
    struct ParityBits { ConnectParity parity; tcflag_t bits; };
    const ParityBits parities[] = {
        {ConnectParity::Even, PARENB}, {ConnectParity::Odd, PARENB | PARODD}, {ConnectParity::None, 0}};
    for (int baud = 0; baud < 4; ++baud)
        for (int data = 0; data < 2; ++data)
            for (const ParityBits& p : parities)
                for (int stop = 0; stop < 2; ++stop) {
                    const PortSettings s = GetPortSettings(baud, data, p.parity, stop);
                    const std::string what = std::to_string(s.baud) + " " + std::to_string(s.dataBits) + " "
                                             + std::to_string(int(p.parity)) + " " + std::to_string(stop);
                    // InitComm is called 48 times (4 x 2 x 3 x 2) without a Close in between; each
                    // call has to replace the settings of the one before.
                    ASSERT_NE(m_link.InitComm(PortOf(m_pty), s.baud, s.dataBits, quint8(s.parity), s.stopBits, 2048, 2048), 0) << what;
                    // Line settings belong to the terminal and not to a descriptor, so a second
                    // descriptor sees what the link has set.
                    const int fd = ::open(m_pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
                    ASSERT_GE(fd, 0);
                    termios t{};
                    ASSERT_EQ(::tcgetattr(fd, &t), 0);
                    ::close(fd);
                    EXPECT_EQ(::cfgetospeed(&t), speeds[baud]) << what;
                    EXPECT_EQ(::cfgetispeed(&t), speeds[baud]) << what;
                    EXPECT_EQ(t.c_cflag & PARODD, p.bits & PARODD) << what;
                    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, stop == 1) << what;

                    SerialLineSettings line;
                    ASSERT_TRUE(SerialLineSettings::FromArguments(s.baud, s.dataBits, quint8(s.parity), s.stopBits, &line));
                    // MakeRaw works on a copy and nothing is applied to the terminal, so the bits
                    // that a pseudo-terminal would drop can still be checked.
                    termios made = t;
                    ASSERT_TRUE(SerialTtyTransport::MakeRaw(line, &made));
                    EXPECT_EQ(::cfgetospeed(&made), speeds[baud]) << what;
                    EXPECT_EQ(made.c_cflag & CSIZE, data == 0 ? tcflag_t(CS7) : tcflag_t(CS8)) << what;
                    EXPECT_EQ(made.c_cflag & (PARENB | PARODD), p.bits) << what;
                    EXPECT_EQ((made.c_cflag & CSTOPB) != 0, stop == 1) << what;
                    // Input parity checking must be on exactly when parity is; without it the
                    // parity bit would be sent but not checked on reception.
                    EXPECT_EQ((made.c_iflag & INPCK) != 0, p.bits != 0) << what;
                }
}

TEST_F(SimLinkTest, TransactionArgumentsOutOfBoundsFailCleanly)
{
    quint8 request[8];
    // Larger than any length asked for below, so that 300 is refused for being too long and not
    // because the buffer is too small.
    std::vector<quint8> reply(400, 0);
    BuildReadRequest(1, 0x0D00, 1, request);
    EXPECT_EQ(m_link.CommandSend(nullptr, 8, reply.data(), 7), ERR_COMM);
    EXPECT_EQ(m_link.CommandSend(request, 8, nullptr, 7), ERR_COMM);
    EXPECT_EQ(m_link.CommandSend(request, 1, reply.data(), 7), ERR_COMM);
    // Four bytes could not even hold an exception reply, which takes five.
    EXPECT_EQ(m_link.CommandSend(request, 8, reply.data(), 4), ERR_COMM);
    EXPECT_EQ(m_link.CommandSend(request, 8, reply.data(), 300), ERR_COMM);
    // The arguments are checked before anything is sent: no drive may see a request whose reply
    // could not be received.
    EXPECT_TRUE(m_sim.Log().empty());
}

TEST_F(SimLinkTest, ReplyTimeGrowsWithFrameLengthAndSlowerLines)
{
    struct Case { quint32 baud; quint8 parity; float stopBits; quint32 requestLength; quint32 replyLength; quint32 wireMs; };
    const Case cases[] = {
        {19200, 0, 1.0f, 8, 7, 8},      // 15 x 10 bits
        {19200, 0, 2.0f, 8, 37, 26},    // 45 x 11 bits
        {9600, 2, 1.0f, 8, 37, 52},     // 45 x 11 bits
        {4800, 0, 1.0f, 8, 7, 32},
        {38400, 1, 2.0f, 41, 8, 16},    // 49 x 12 bits
    };
    for (const Case& c : cases) {
        ASSERT_NE(m_link.InitComm(PortOf(m_pty), c.baud, 8, c.parity, c.stopBits, 2048, 2048), 0);
        // Wire time is rounded up to whole milliseconds before the allowance is added: 15
        // characters of 10 bits at 4800 baud take 31.25 ms, so 32 + 150 = 182.
        EXPECT_EQ(m_link.ReplyTimeoutMs(c.requestLength, c.replyLength), c.wireMs + kTestAllowanceMs) << c.baud;
    }
}

TEST_F(SimLinkTest, RepliesPacedAtTheLineRateStillArrive)
{
    SimPtyServer paced(m_sim);
    paced.SetPacing(SimPacing{4800, 10});
    ASSERT_TRUE(paced.Open());
    ASSERT_TRUE(paced.Start());
    ASSERT_NE(m_link.InitComm(PortOf(paced), 4800, 8, 0, 1.0f, 2048, 2048), 0);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(ReadRegisters(1, 0x2520, 16), ERR_OK);
    // The 37 reply characters alone take 77 ms at 10 bits each, so 70 leaves a little slack. The
    // time-out is 94 + 150 = 244 ms, enough for the paced reply.
    EXPECT_GE(MsSince(start), 70) << "45 characters at 4800 baud";
    EXPECT_EQ(ReplyRegister(m_reply.data(), 0), 0x0004);
}

TEST(SerialLineSettings, FrameGapIsThreeAndAHalfCharacters)
{
    const struct {
        quint32 baud;
        int parity;
        quint32 gapUs;
    } cases[] = {{4800, SerialLineSettings::ParityNone, 7292}, {9600, SerialLineSettings::ParityNone, 3646},
                 {9600, SerialLineSettings::ParityEven, 4011}, {19200, SerialLineSettings::ParityNone, 1823},
                 {38400, SerialLineSettings::ParityNone, 912}, {115200, SerialLineSettings::ParityEven, 335}};
    for (const auto& c : cases) {
        // Only rate and parity are set; the defaults supply the rest of a character of 10 bits, or
        // 11 with parity.
        SerialLineSettings line;
        line.baud = c.baud;
        line.parity = c.parity;
        // Rounded up, so the gap is never too short: 3.5 x 11 bits at 9600 baud are 4010.4 us,
        // giving 4011. It goes on shrinking at higher rates, down to 335 us at 115200.
        EXPECT_EQ(line.FrameGapUs(), c.gapUs) << c.baud;
    }
}

TEST_F(SimLinkTest, RequestsKeepTheFrameGapAfterTheLastReply)
{
    // At 4800 baud a drive needs 7.3 ms of silence between its reply and the next request.
    ASSERT_NE(m_link.InitComm(PortOf(m_pty), 4800, 8, 0, 1.0f, 2048, 2048), 0);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(ReadRegisters(1, 0x0D00), ERR_OK);
    const auto log = m_sim.Log();
    ASSERT_EQ(log.size(), 6u);
    // Starts at 1 because each request is measured against the one before it. No pacing is set on
    // this line, so the link itself has to keep the distance.
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_GE(log[i].timeUs - log[i - 1].timeUs, 7292) << "request " << i;
}
