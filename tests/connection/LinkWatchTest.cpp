/*
 * Runs the link watch one tick at a time against simulated stations 1 and 2 and checks what a
 * silent, faulty, late or unplugged line does to the frame. The fixture connects first, so a test
 * starts with both stations in the list; it then injects a fault on the register the watch reads,
 * 0x2501, and calls LinkWatchTick. The outcome is read from the recorded messages, the station
 * list, the status panes and the link itself. Several tests tick twice, because a failure already
 * dealt with must not be reported again.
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

class LinkWatchTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // Takes the messages of connecting and is gone before the test body starts, so the
        // recorder of a test holds just what the watch reports.
        MessageRecorder quiet;
        Connect();
    }
};

TEST_F(LinkWatchTest, SilentStationIsReportedOnceAndDropped)
{
    MessageRecorder messages;
    m_sim.InjectFault(2, 0x2501, SimFault::Silent());
    LinkWatchTick(m_frame);
    EXPECT_EQ(messages.Texts(), QStringList{Text("The station num 2 communcation error!")});
    EXPECT_EQ(m_frame.m_stations, std::vector<int>{1});
    EXPECT_TRUE(m_frame.m_bConnected);
    EXPECT_TRUE(m_frame.m_timerRunning);
    EXPECT_EQ(m_frame.PaneText(2), Text("Station Num:1"));
    // The typed station text is left as it was; only the working list and the pane lose station 2.
    EXPECT_EQ(m_frame.m_stationText, Text("1,2"));

    // Station 2 is out of the list, so this tick does not ask it again and the count of messages
    // stays at one.
    LinkWatchTick(m_frame);
    EXPECT_EQ(messages.Texts().size(), 1);
}

TEST_F(LinkWatchTest, WatchReadsTheCommandWordOfEachStation)
{
    // Drops the traffic of connecting, so the log holds the requests of this one tick.
    m_sim.ClearLog();
    LinkWatchTick(m_frame);
    const std::vector<SimLogEntry> log = m_sim.Log();
    ASSERT_EQ(log.size(), 2u);
    // A Modbus RTU read: station 1, function 0x03, register 0x2501, one register, then the CRC
    // with its low byte first.
    EXPECT_EQ(log[0].request, (std::vector<std::uint8_t>{1, 0x03, 0x25, 0x01, 0x00, 0x01, 0xDE, 0xC6}));
    EXPECT_EQ(log[1].request[0], 2);
}

TEST_F(LinkWatchTest, ExceptionReplyCountsAsAnAnswer)
{
    MessageRecorder messages;
    // Station 1 refuses the read with an error code. That still proves the station is alive, so it
    // stays in the list and no message appears.
    m_sim.InjectFault(1, 0x2501, SimFault::Code(0x52));
    LinkWatchTick(m_frame);
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(m_frame.m_stations, (std::vector<int>{1, 2}));
}

TEST_F(LinkWatchTest, LosingTheLastStationClosesTheLink)
{
    MessageRecorder messages;
    m_sim.InjectFault(1, 0x2501, SimFault::Silent());
    // A reply with a bad checksum counts as no answer, just like silence.
    m_sim.InjectFault(2, 0x2501, SimFault::Crc());
    LinkWatchTick(m_frame);
    EXPECT_EQ(messages.Texts(), (QStringList{Text("The station num 1 communcation error!"),
                                             Text("The station num 2 communcation error!")}));
    EXPECT_FALSE(m_frame.m_bConnected);
    EXPECT_FALSE(m_frame.m_timerRunning);
    // The link object stays but is closed, unlike after DisconnectLink, which leaves a null
    // pointer.
    ASSERT_NE(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.Link()->IsOpen());
    EXPECT_EQ(m_frame.PaneText(1), Text("Version:"));
    EXPECT_EQ(m_frame.PaneText(2), Text("Station Num:"));
    EXPECT_EQ(m_frame.PaneText(4), Text("Unlink"));

    m_sim.ClearLog();
    LinkWatchTick(m_frame);
    EXPECT_TRUE(m_sim.Log().empty());
    EXPECT_EQ(messages.Texts().size(), 2);
}

TEST_F(LinkWatchTest, UnpluggedAdapterGivesOneMessageAndClosesTheLink)
{
    MessageRecorder messages;
    // The port itself fails here, not a station: one message names the device instead of one per
    // station, and the station list is kept.
    m_pty.SetUnplugAfter(0);
    LinkWatchTick(m_frame);
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("The device %1 has gone away: the link is closed.").arg(PortPath())});
    EXPECT_FALSE(m_frame.m_bConnected);
    ASSERT_NE(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.Link()->IsOpen());
    EXPECT_EQ(m_frame.PaneText(4), Text("Unlink"));
    EXPECT_EQ(m_frame.m_stations, (std::vector<int>{1, 2}));

    LinkWatchTick(m_frame);
    EXPECT_EQ(messages.Texts().size(), 1);
}

TEST_F(LinkWatchTest, LateReplyOfOneStationIsNotTakenForTheNextStation)
{
    MessageRecorder messages;
    // The request is 8 bytes and the reply 7: station, function, byte count, two data bytes and
    // two of CRC.
    const quint32 window = m_frame.Link()->ReplyTimeoutMs(8, 7);
    // Station 1 answers while station 2 is asked, and station 2 is dead.
    m_sim.InjectFault(1, 0x2501, SimFault::Late(int(window + window / 2), 1));
    m_sim.InjectFault(2, 0x2501, SimFault::Silent());
    LinkWatchTick(m_frame);
    EXPECT_EQ(messages.Texts(), (QStringList{Text("The station num 1 communcation error!"),
                                             Text("The station num 2 communcation error!")}));
    EXPECT_TRUE(m_frame.m_stations.empty());
    EXPECT_FALSE(m_frame.m_bConnected);
}

TEST_F(LinkWatchTest, OnlyTheRefreshStationSwitchesAutomaticRefreshOff)
{
    MessageRecorder messages;
    m_frame.m_bAutoRefresh = true;
    m_frame.m_refreshStation = 1;
    // Losing station 2 leaves automatic refresh on, since station 1 is the one being refreshed;
    // the next tick loses station 1 and switches it off.
    m_sim.InjectFault(2, 0x2501, SimFault::Silent());
    LinkWatchTick(m_frame);
    EXPECT_TRUE(m_frame.m_bAutoRefresh);
    m_sim.InjectFault(1, 0x2501, SimFault::Silent());
    LinkWatchTick(m_frame);
    EXPECT_FALSE(m_frame.m_bAutoRefresh);
}

TEST_F(LinkWatchTest, TimerOneRunsTheWatchAndOtherTimersDoNot)
{
    MessageRecorder messages;
    m_sim.ClearLog();
    m_frame.OnTimer(2);
    EXPECT_TRUE(m_sim.Log().empty());
    m_frame.OnTimer(IDT_LINK_WATCHDOG);
    // One request for each of the two stations.
    EXPECT_EQ(m_sim.Log().size(), 2u);
}

TEST_F(LinkWatchTest, DisconnectDeletesTheLinkAndKeepsTheStationsAndModel)
{
    DisconnectLink(m_frame);
    EXPECT_EQ(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.m_bConnected);
    EXPECT_FALSE(m_frame.m_bNetworkLink);
    EXPECT_EQ(m_frame.m_stations, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_frame.PaneText(1), Text("Version:"));
    EXPECT_EQ(m_frame.PaneText(2), Text("Station Num:"));
    EXPECT_EQ(m_frame.PaneText(3), Text("Model:K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.PaneText(4), Text("Unlink"));
    // The timer runs on idle until the next connect starts it anew.
    EXPECT_TRUE(m_frame.m_timerRunning);
    m_sim.ClearLog();
    // The tick has to cope with a null link, as the timer still fires after a disconnect.
    LinkWatchTick(m_frame);
    EXPECT_TRUE(m_sim.Log().empty());
}
