/*
 * Tests changing a drive's station number and line settings over the link, from the request's
 * bytes to the state left behind. ChangeDriveCommParams writes to the first connected station at
 * its old number, opens the link again and reads from the drive at its new one. The tests run it
 * against a simulated drive and compare the requests sent, the messages shown, the frame's station
 * list and the global connection settings. Failures are placed at each stage, because how much of
 * the new state is kept depends on how far the change got.
 */
#include "InvrwFixture.h"

#include "CommParamChange.h"
#include "ParityCodings.h"
#include "DriveRegisters.h"
#include "LinkWatch.h"
#include "ModbusFrames.h"
#include "SimTcpServer.h"

#include <arpa/inet.h>

namespace {

// Gives bytes as upper-case pairs with spaces between, the form in which TakeRequests lists the
// requests, so that the two compare as text.
QString Hex(const quint8* bytes, quint32 length)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), int(length)).toHex(' ').toUpper());
}

// The expected read request as text: station, function, register, count and CRC, 8 bytes in all.
QString ReadRequest(quint8 station, quint16 reg, quint16 count = 1)
{
    quint8 frame[8] = {};
    BuildReadRequest(station, reg, count, frame);
    return Hex(frame, 8);
}

CommParamChoice Choice(int station, int baud, int stop, int parity)
{
    CommParamChoice c;
    c.station = station;
    c.baudItem = baud;
    c.stopBitsItem = stop;
    c.parityItem = parity;
    return c;
}

// Station 1 is the number the drive still has; the new one travels as the first value. The first
// frame reads: function 10, start register 0900, 6 registers, 0C = 12 data bytes, the values 5, 0,
// 2, 0, 0, 0, and the CRC, so 7 + 12 + 2 = 21 bytes.
TEST(CommParamRequest, Layout)
{
    const struct {
        CommParamChoice choice;
        const char* bytes;
    } cases[] = {
        {Choice(5, 2, 0, 0), "01 10 09 00 00 06 0C 00 05 00 00 00 02 00 00 00 00 00 00 EE 89"},
        {Choice(5, 1, 1, 1), "01 10 09 00 00 06 0C 00 05 00 00 00 01 00 01 00 01 00 00 B1 89"},
    };
    for (const auto& c : cases) {
        quint8 frame[kCommParamRequestLength] = {};
        ASSERT_EQ(BuildCommParamRequest(1, c.choice, frame), kCommParamRequestLength);
        EXPECT_EQ(Hex(frame, kCommParamRequestLength), QString::fromLatin1(c.bytes));
    }
}

TEST(CommParamRequest, ParityCodings)
{
    // Drive items 0 none, 1 even, 2 odd; connection dialog 0 even, 1 odd, 2 none; line 0 none,
    // 1 odd, 2 even.
    struct Case { int item, index, line; };
    // One parity per row in all three codings: odd is item 2 on the drive, index 1 in the dialog
    // and 1 on the line.
    const Case cases[] = {{0, 2, 0}, {1, 0, 2}, {2, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(int(ConnectParityOf(DriveParityFromItem(c.item))), c.index);
        EXPECT_EQ(int(DriveParityOf(ConnectParityFromIndex(c.index))), c.item);
        EXPECT_EQ(int(LineParityOf(ConnectParityFromIndex(c.index))), c.line);
    }
    // A number outside the coding falls back to no parity in both conversions.
    EXPECT_EQ(ConnectParityFromIndex(7), ConnectParity::None);
    EXPECT_EQ(DriveParityFromItem(-1), DriveParity::None);
}

using CommParamChangeTest = InvrwTest;

// The cases build on each other: the one simulated drive moves from its first number to 5, then 7,
// then 9, and each change starts where the last one ended.
TEST_F(CommParamChangeTest, RenumberedDriveAnswersAtItsNewNumber)
{
    const struct {
        CommParamChoice choice;
        // The parity expected here is in the dialog's coding, so the drive items 0, 1 and 2 turn
        // into 2, 0 and 1; baud and stop bits keep their numbers.
        int baudIndex, stopBitsIndex, parityIndex;
    } cases[] = {
        {Choice(5, 2, 0, 0), 2, 0, 2},
        {Choice(7, 1, 1, 1), 1, 1, 0},
        {Choice(9, 3, 0, 2), 3, 0, 1},
    };
    for (const auto& c : cases) {
        const int before = m_frame.m_stations.front();
        // Empties the list of requests, so that the comparison below sees this change's alone.
        TakeRequests();
        ASSERT_TRUE(ChangeDriveCommParams(m_frame, c.choice, nullptr)) << c.choice.station;
        quint8 write[kCommParamRequestLength] = {};
        BuildCommParamRequest(quint8(before), c.choice, write);
        const quint8 now = quint8(c.choice.station);
        // The order counts: the write still goes to the old number, and both reads that follow go
        // to the new one.
        EXPECT_EQ(TakeRequests(), QStringList({Hex(write, kCommParamRequestLength), ReadRequest(now, REG_RUN_SOURCE),
                                               ReadRequest(now, REG_MODEL_CODE, 2)}));
        EXPECT_EQ(m_frame.m_stations, std::vector<int>{c.choice.station});
        EXPECT_EQ(g_stationText, QString::number(c.choice.station));
        EXPECT_EQ(g_baudIndex, c.baudIndex);
        EXPECT_EQ(g_stopBitsIndex, c.stopBitsIndex);
        EXPECT_EQ(g_parityIndex, c.parityIndex);
        // The choice has no data bits; index 1 is expected after every change.
        EXPECT_EQ(g_dataBitsIndex, 1);
        EXPECT_TRUE(m_sim.HasStation(c.choice.station));
        EXPECT_FALSE(m_sim.HasStation(before));
    }
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_EQ(m_frame.m_stationText, QString());

    // The link watch now asks the drive at its new number, and it answers.
    LinkWatchTick(m_frame);
    EXPECT_EQ(TakeRequests(), QStringList{ReadRequest(9, REG_CONTROL_WORD)});
    EXPECT_TRUE(m_frame.m_bConnected);
    EXPECT_EQ(m_frame.m_stations, std::vector<int>{9});
}

TEST_F(CommParamChangeTest, OnlyTheFirstStationChanges)
{
    // Station 2 stands first though 1 is lower: the place in the list decides which drive is
    // changed, and the others keep their places.
    m_frame.m_stations = {2, 1, 3};
    ASSERT_TRUE(ChangeDriveCommParams(m_frame, Choice(12, 1, 0, 0), nullptr));
    EXPECT_EQ(m_frame.m_stations, std::vector<int>({12, 1, 3}));
    EXPECT_TRUE(m_sim.HasStation(12));
    EXPECT_TRUE(m_sim.HasStation(1));
    EXPECT_FALSE(m_sim.HasStation(2));
}

TEST_F(CommParamChangeTest, NumberOfAnotherConnectedDriveIsRefused)
{
    m_frame.m_stations = {1, 2};
    // The log's length before the call shows that the clash is found before anything goes out on
    // the line.
    const size_t requests = m_sim.Log().size();
    EXPECT_FALSE(ChangeDriveCommParams(m_frame, Choice(2, 1, 0, 0), nullptr));
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("Station 2 is already connected; two drives at one number cannot share the line.")});
    EXPECT_EQ(m_sim.Log().size(), requests) << "nothing was sent";
    EXPECT_EQ(m_frame.m_stations, std::vector<int>({1, 2}));

    m_messages.Clear();
    EXPECT_TRUE(ChangeDriveCommParams(m_frame, Choice(1, 1, 0, 0), nullptr)) << "its own number is no clash";
}

// The write fails at the old number, by an error code or by silence, and the drive, the frame and
// the settings must all stay as they were.
TEST_F(CommParamChangeTest, RefusedOrLostWriteChangesNothing)
{
    const struct {
        SimFault fault;
        const char* message;
    } cases[] = {
        {SimFault::Code(0x52), "Address Error "},
        {SimFault::Code(0x54), "DATA Over Range"},
        {SimFault::Silent(), "TimeOut!"},
    };
    for (const auto& c : cases) {
        m_messages.Clear();
        m_sim.InjectFault(1, 0x0900, c.fault);
        // Station, baud, stop bits and parity all differ from the current settings (parity item 2
        // would give index 1, not 2), so a value stored too early shows up below.
        EXPECT_FALSE(ChangeDriveCommParams(m_frame, Choice(5, 2, 1, 2), nullptr));
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(m_frame.m_stations, std::vector<int>{1});
        EXPECT_EQ(g_stationText, QStringLiteral("1"));
        EXPECT_EQ(g_baudIndex, 1);
        EXPECT_EQ(g_stopBitsIndex, 0);
        EXPECT_EQ(g_parityIndex, 2);
        EXPECT_TRUE(m_frame.Link()->IsOpen());
        // Without this the fault would still be in place when the next case sets its own.
        m_sim.ClearFaults();
    }
}

TEST_F(CommParamChangeTest, PortThatWillNotReopenEndsTheConnection)
{
    // The link is already open on the old path, so the write still gets through and only the
    // reopening fails.
    g_commPortPath = QStringLiteral("/nonexistent/tty");
    bool refreshStopped = false;
    m_frame.m_bAutoRefresh = true;
    EXPECT_FALSE(ChangeDriveCommParams(m_frame, Choice(5, 2, 0, 0), [&] {
        refreshStopped = true;
        m_frame.m_bAutoRefresh = false;
    }));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Can't Open the Port!")});
    EXPECT_TRUE(refreshStopped);
    EXPECT_EQ(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.m_bConnected);
    EXPECT_EQ(m_frame.PaneText(4), QStringLiteral("Unlink"));
    // The drive has taken its new number all the same.
    EXPECT_EQ(m_frame.m_stations, std::vector<int>{5});
    EXPECT_EQ(g_stationText, QStringLiteral("5"));
    // Baud item 2 was asked for, yet index 1 stays: the line settings are not taken over when the
    // port fails to open, unlike the station number.
    EXPECT_EQ(g_baudIndex, 1);

    // With no link left, a tick of the watch must not bring up a second message.
    LinkWatchTick(m_frame);
    EXPECT_EQ(m_messages.Texts().size(), 1);
}

// The link watch clears m_bAutoRefresh when the refresh station misses a poll, while that pass may
// still be reading: the port is not closed under it.
TEST_F(CommParamChangeTest, RefreshIsStoppedBeforeThePortClosesWhateverTheFlagSays)
{
    m_frame.m_bAutoRefresh = false;
    int stops = 0;
    bool openAtStop = false;
    ASSERT_TRUE(ChangeDriveCommParams(m_frame, Choice(5, 1, 0, 0), [&] {
        ++stops;
        openAtStop = m_frame.Link()->IsOpen();
    }));
    // Stopping is left to the callback, which must run exactly once and while the port is still
    // open.
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(openAtStop);
}

// Through a network module the link is opened again on the module, not on a serial port.
TEST_F(CommParamChangeTest, NetworkLinkReopensTheModule)
{
    // This test has a drive of its own behind a TCP server on the loopback address; the fixture's
    // drive takes no part.
    DriveSimulator sim{{1}, 1205, 1234};
    SimTcpServer server{sim};
    ASSERT_TRUE(server.Listen());
    ASSERT_TRUE(server.Start());
    CInverterLink& link = *m_frame.Link();
    // The module's address and port must be set before InitComm, which connects to them when the
    // port name is "TCPIP".
    link.m_deviceAddr.sin_family = AF_INET;
    link.m_deviceAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    link.SetDataPort(server.Port());
    ASSERT_NE(link.InitComm(QStringLiteral("TCPIP"), 9600, 8, 0, 1.0f, 2048, 2048), 0);
    // With no serial port left in the settings, a reopening that turned to one would have nothing
    // to open.
    g_commPortIndex = -1;
    g_commPortPath.clear();

    EXPECT_TRUE(ChangeDriveCommParams(m_frame, Choice(6, 3, 0, 0), nullptr));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_TRUE(sim.HasStation(6));
    // The reference taken before the change is still good: a successful change reopens the same
    // link object.
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(m_frame.m_stations, std::vector<int>{6});
    EXPECT_TRUE(m_frame.m_bConnected);
    server.Stop();
}

// The write succeeds and the drive moves, but one of the two reads at the new number fails. The
// new number is kept in each case; only a time-out on the model code leaves the link open.
TEST_F(CommParamChangeTest, DriveSilentAtItsNewNumber)
{
    const struct {
        std::uint16_t reg;
        SimFault fault;
        const char* message;
        bool linkOpen;
    } cases[] = {
        {REG_RUN_SOURCE, SimFault::Silent(1), "Communication error!", false},
        {REG_MODEL_CODE, SimFault::Code(0x52, 1), "Address Error ", false},
        {REG_MODEL_CODE, SimFault::Silent(1), "TimeOut!", true},
    };
    int station = 1;
    for (const auto& c : cases) {
        m_messages.Clear();
        const int next = station + 10;
        // The fault is set for the number the drive does not have yet (11, 21, 31), so the write
        // at the old number passes and the read after it fails.
        m_sim.InjectFault(next, c.reg, c.fault);
        // The first two cases leave the link closed, so the next one has to open it before it can
        // write.
        if (!m_frame.Link()->IsOpen()) {
            ASSERT_NE(m_frame.Link()->InitComm(g_commPortPath, 9600, 8, 0, 1.0f, 2048, 2048), 0);
        }
        EXPECT_FALSE(ChangeDriveCommParams(m_frame, Choice(next, 0, 1, 1), nullptr));
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(m_frame.Link()->IsOpen(), c.linkOpen) << c.message;
        EXPECT_EQ(m_frame.m_stations, std::vector<int>{next});
        EXPECT_EQ(g_stationText, QString::number(next));
        // Baud item 0 was sent, but the setting stays at 1 because the drive did not confirm the
        // change.
        EXPECT_EQ(g_baudIndex, 1);
        // The frame still counts as connected even where the link was closed, unlike after a port
        // that would not reopen.
        EXPECT_TRUE(m_frame.m_bConnected);
        station = next;
    }
}

} // namespace
