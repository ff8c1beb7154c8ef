/*
 * Runs the connect sequence against simulated drives and checks what each outcome leaves in the
 * frame, the link object, the program-wide settings and the settings file. The station text is
 * checked first, then the port is opened and the stations are probed in turn with three reads
 * each. Failures differ in what happens to the link: a port that won't open or a failed model read
 * deletes it, while a rejected station text, a failure in the two earlier reads or a refused model
 * leaves it closed but present.
 */
#include "ConnectionFixture.h"
#include "LinkWatch.h"
#include "MessageRecorder.h"

namespace {
QString Text(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

TEST_F(ConnectionTest, SuccessfulConnectMarksTheFrameConnected)
{
    MessageRecorder messages;
    ConnectRequest request = Request("1,2");
    request.baudIndex = 3;
    request.parityIndex = 0;
    ASSERT_TRUE(RunConnectSequence(m_frame, request));

    EXPECT_EQ(messages.Texts(), QStringList{Text("Link successful!")});
    EXPECT_TRUE(m_frame.m_bConnected);
    EXPECT_FALSE(m_frame.m_bNetworkLink);
    EXPECT_TRUE(m_frame.m_timerRunning);
    EXPECT_EQ(m_frame.m_timerPeriod, 10000);
    EXPECT_EQ(m_frame.m_stations, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_frame.m_stationModels, (std::vector<int>{1205, 1205}));
    EXPECT_EQ(m_frame.m_stationVersions, (std::vector<int>{1234, 1234}));
    EXPECT_EQ(m_frame.m_linkModel, 1205);
    EXPECT_EQ(m_frame.m_linkModelName, Text("K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.m_stationText, Text("1,2"));
    // The version is held in thousandths, so 1234 is shown as 1.234.
    EXPECT_EQ(m_frame.PaneText(1), Text("Version:1.234"));
    EXPECT_EQ(m_frame.PaneText(2), Text("Station Num:1,2"));
    EXPECT_EQ(m_frame.PaneText(3), Text("Model:K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.PaneText(4), Text("Online"));
    EXPECT_TRUE(m_frame.Link() && m_frame.Link()->IsOpen());
    EXPECT_EQ(SettingsFile(), PortPath().toLocal8Bit() + "\r\n3\r\n100\r\n1,2\r\n");
    EXPECT_EQ(g_commPortPath, PortPath());
    EXPECT_EQ(g_baudIndex, 3);
    EXPECT_EQ(g_stationText, Text("1,2"));
}

TEST_F(ConnectionTest, ProbesEveryStationInListOrder)
{
    MessageRecorder messages;
    m_sim.ClearLog();
    ASSERT_TRUE(RunConnectSequence(m_frame, Request("2,1")));
    // Run source, 0x252F and the model read of each station, then 0x252F of the first again.
    EXPECT_EQ(StationsAsked(), (std::vector<int>{2, 2, 2, 1, 1, 1, 2}));
    const std::vector<SimLogEntry> log = m_sim.Log();
    ASSERT_EQ(log.size(), 7u);
    // A Modbus RTU frame: station 2, function 03, start register 0x0D00, a count of 2 registers,
    // then the CRC. One read thus fetches the model and, from 0x0D01, the version.
    EXPECT_EQ(log[2].request, (std::vector<std::uint8_t>{2, 0x03, 0x0D, 0x00, 0x00, 0x02, 0xC6, 0x94}));
}

TEST_F(ConnectionTest, StationFailingTheModelReadIsListedAndTheLinkDeleted)
{
    MessageRecorder messages;
    m_sim.InjectFault(2, 0x0D00, SimFault::Code(0x52));
    EXPECT_FALSE(RunConnectSequence(m_frame, Request("1,2")));
    EXPECT_EQ(messages.Texts(), QStringList{Text("The station num connect failure :2!")});
    EXPECT_FALSE(m_frame.m_bConnected);
    EXPECT_EQ(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.m_timerRunning);
    // The first answering drive is already shown.
    EXPECT_EQ(m_frame.PaneText(3), Text("Model:K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.PaneText(4), Text("Unlink"));
    EXPECT_TRUE(SettingsFile().isEmpty());
}

TEST_F(ConnectionTest, FailedStationsAreListedInProbeOrder)
{
    MessageRecorder messages;
    // A failed model read does not stop the probing. Both stations fail here, in different ways,
    // and a single message names them in the order of the request, not sorted.
    m_sim.InjectFault(2, 0x0D00, SimFault::Silent());
    m_sim.InjectFault(1, 0x0D00, SimFault::Crc());
    EXPECT_FALSE(RunConnectSequence(m_frame, Request("2,1")));
    EXPECT_EQ(messages.Texts(), QStringList{Text("The station num connect failure :2,1!")});
    // No drive answered, so nothing is known of a model.
    EXPECT_EQ(m_frame.PaneText(3), Text("Model:"));
    EXPECT_EQ(m_frame.Link(), nullptr);
}

TEST_F(ConnectionTest, StationThatDoesNotAnswerEndsTheConnectAtOnce)
{
    MessageRecorder messages;
    m_sim.ClearLog();
    EXPECT_FALSE(RunConnectSequence(m_frame, Request("1,3,2")));
    EXPECT_EQ(messages.Texts(), QStringList{Text("Communication error!")});
    // Station 3 is not on the simulated line. Its first read fails and ends the probing, so
    // station 2 is never asked, whereas a failed model read lets the remaining stations have their
    // turn.
    EXPECT_EQ(StationsAsked(), (std::vector<int>{1, 1, 1, 3}));
    EXPECT_FALSE(m_frame.m_bConnected);
    ASSERT_NE(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.Link()->IsOpen());
}

TEST_F(ConnectionTest, FailedProbesCloseTheLinkAndKeepTheObject)
{
    struct Case {
        const char* what;
        int station;
        quint16 reg;
        SimFault fault;
        const char* message;
    };
    // A failed run source read gives one general message, while the message for a failed read of
    // 0x252F depends on the kind of failure.
    const Case cases[] = {
        {"run source exception", 2, 0x0002, SimFault::Code(0x52), "Communication error!"},
        {"0x252F time-out", 2, 0x252F, SimFault::Silent(), "TimeOut!"},
        {"0x252F exception", 1, 0x252F, SimFault::Code(0x52), "Address Error "},
        {"0x252F bad CRC", 1, 0x252F, SimFault::Crc(), "CRC parity error!"},
    };
    for (const Case& c : cases) {
        MessageRecorder messages;
        // Leaves only this case's fault in force. The cases share one link object, which each run
        // opens again after the one before has closed it.
        m_sim.ClearFaults();
        m_sim.InjectFault(c.station, c.reg, c.fault);
        EXPECT_FALSE(RunConnectSequence(m_frame, Request("1,2"))) << c.what;
        EXPECT_EQ(messages.Texts(), QStringList{Text(c.message)}) << c.what;
        ASSERT_NE(m_frame.Link(), nullptr) << c.what;
        EXPECT_FALSE(m_frame.Link()->IsOpen()) << c.what;
        EXPECT_FALSE(m_frame.m_bConnected) << c.what;
    }
}

TEST_F(ConnectionTest, StationTextIsCheckedBeforeThePortOpens)
{
    struct Case {
        const char* stations;
        const char* message;
    };
    const Case cases[] = {
        {"", "The station num is not empty!"},
        {"33", "The station num can't be more than 32!"},
        {"1,1", "The station num can't be repeat!"},
    };
    for (const Case& c : cases) {
        MessageRecorder messages;
        m_sim.ClearLog();
        EXPECT_FALSE(RunConnectSequence(m_frame, Request(c.stations))) << c.stations;
        EXPECT_EQ(messages.Texts(), QStringList{Text(c.message)}) << c.stations;
        // The list stays empty even for 1,1, whose first number alone would be accepted.
        EXPECT_TRUE(m_frame.m_stations.empty());
        EXPECT_FALSE(m_frame.Link()->IsOpen());
        EXPECT_TRUE(m_sim.Log().empty());
        // Still the default: a rejected text does not reach the program-wide settings.
        EXPECT_EQ(g_stationText, Text("1"));
    }
}

TEST_F(ConnectionTest, PortThatDoesNotOpenDeletesTheLink)
{
    MessageRecorder messages;
    ConnectRequest request = Request("1");
    request.portText = m_dirs.path() + QStringLiteral("/no-such-port");
    EXPECT_FALSE(RunConnectSequence(m_frame, request));
    EXPECT_EQ(messages.Texts(), QStringList{Text("Can't Open the Port!")});
    EXPECT_EQ(m_frame.Link(), nullptr);
    // The choice is kept for the next try, the file only after a success.
    EXPECT_EQ(g_commPortPath, request.portText);
    EXPECT_TRUE(SettingsFile().isEmpty());
}

TEST_F(ConnectionTest, WithoutALinkObjectOneIsMade)
{
    MessageRecorder messages;
    // Removes the link that SetUp made, so the sequence has to make its own before it can open the
    // port.
    m_frame.DeleteLink();
    ASSERT_TRUE(RunConnectSequence(m_frame, Request("1")));
    ASSERT_NE(m_frame.Link(), nullptr);
    EXPECT_TRUE(m_frame.Link()->IsOpen());
}

TEST_F(ConnectionTest, AnotherModelIsConnectedOnlyWithTheUsersYes)
{
    // The simulated drives report model 1205, so this project model brings up the question.
    m_frame.m_projectModel = 4011;
    {
        MessageRecorder messages(IDNO);
        EXPECT_FALSE(RunConnectSequence(m_frame, Request("1,2")));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, Text("Inverter's type may be not match you select type.Continue ?"));
        EXPECT_EQ(messages.Messages()[0].buttons, MB_YESNO);
        EXPECT_EQ(messages.Messages()[0].icon, MB_ICONINFORMATION);
        EXPECT_FALSE(m_frame.m_bConnected);
        EXPECT_FALSE(m_frame.Link()->IsOpen());
        // No model name yet: the question is put before the pane is filled.
        EXPECT_EQ(m_frame.PaneText(3), Text("Model:"));
    }
    MessageRecorder messages(IDYES);
    ASSERT_TRUE(RunConnectSequence(m_frame, Request("1,2")));
    // The question itself is recorded too, so the success message is looked for at the end of the
    // list.
    EXPECT_EQ(messages.Texts().last(), Text("Link successful!"));
    EXPECT_EQ(m_frame.PaneText(3), Text("Model:K740-2P5-Hxx"));
}

TEST_F(ConnectionTest, ReconnectStartsWithEmptyStationLists)
{
    MessageRecorder messages;
    Connect();
    DisconnectLink(m_frame);
    // A changed version tells fresh values from leftovers: a list that was not emptied would still
    // begin with 1234.
    m_sim.SetRegister(1, 0x0D01, 2001);
    m_frame.MakeLink();
    // The allowance is set on the link object, so it has to be given again after MakeLink.
    m_frame.Link()->SetReplyAllowance(kAllowanceMs);
    ASSERT_TRUE(RunConnectSequence(m_frame, Request("1")));
    EXPECT_EQ(m_frame.m_stationVersions, std::vector<int>{2001});
    EXPECT_EQ(m_frame.PaneText(1), Text("Version:2.001"));
    EXPECT_EQ(m_frame.PaneText(2), Text("Station Num:1"));
}

TEST_F(ConnectionTest, NetworkModeWithoutAModuleSaysSoAndTriesTheNetworkPort)
{
    MessageRecorder messages;
    ConnectRequest request = Request("1");
    request.portText = kNetworkPortText;
    request.networkMode = true;
    EXPECT_FALSE(RunConnectSequence(m_frame, request));
    // The missing module is only reported. The sequence goes on to open the network port, and that
    // is what ends it.
    EXPECT_EQ(messages.Texts(), (QStringList{Text("no zb07!"), Text("Can't Open the Port!")}));
    EXPECT_EQ(g_commPortIndex, -1);
    // The path is cleared along with the index of -1, so no serial device stays selected beside
    // the network port.
    EXPECT_TRUE(g_commPortPath.isEmpty());
}

TEST(PortSettings, IndexesGiveTheLineSettings)
{
    struct Case {
        int baud, data, parity, stop;
        unsigned expectBaud;
        int expectData, expectParity;
        float expectStop;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 4800, 7, 2, 1.0f},
        {1, 1, 1, 1, 9600, 8, 1, 2.0f},
        {2, 1, 2, 0, 19200, 8, 0, 1.0f},
        {3, 0, 2, 1, 38400, 7, 0, 2.0f},
    };
    for (const Case& c : cases) {
        // Parity goes through its own conversion, which turns the order round: index 0 gives 2, 1
        // gives 1 and 2 gives 0. For data bits, index 0 gives 7 and 1 gives 8; for stop bits, 0
        // gives 1.0 and 1 gives 2.0.
        const PortSettings s = GetPortSettings(c.baud, c.data, ConnectParityFromIndex(c.parity), c.stop);
        EXPECT_EQ(s.baud, c.expectBaud);
        EXPECT_EQ(s.dataBits, c.expectData);
        EXPECT_EQ(int(s.parity), c.expectParity);
        EXPECT_EQ(s.stopBits, c.expectStop);
    }
}

TEST(PortSettings, SavedPortIndexFollowsThePortText)
{
    // The text counts before the list index: the network text gives -1 and an empty text 0,
    // although the list index is 4 in both calls. With a device path the list index is used, and
    // -1, meaning no list entry, becomes 0.
    EXPECT_EQ(PortIndexFromText(QStringLiteral("TCPIP"), 4), -1);
    EXPECT_EQ(PortIndexFromText(QString(), 4), 0);
    EXPECT_EQ(PortIndexFromText(QStringLiteral("/dev/ttyS1"), 1), 1);
    EXPECT_EQ(PortIndexFromText(QStringLiteral("/dev/pts/4"), -1), 0);
}
