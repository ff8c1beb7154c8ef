// The "TCPIP" link: the same frames over TCP to a network module, here the simulator's TCP side.
#include "SimLinkFixture.h"
#include "SimTcpServer.h"

#include <arpa/inet.h>
#include <atomic>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// The tests set the port to connect to through SetDataPort, so the one given here does not decide
// which server is reached.
sockaddr_in Loopback()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(30718);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
} // namespace

class TcpLinkTest : public ::testing::Test {
protected:
    // The server has to listen before Port() can be handed to the link. The link is not opened
    // here, since the tests differ in what they set up before InitComm.
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Listen());
        ASSERT_TRUE(m_server.Start());
        m_link.SetReplyAllowance(kTestAllowanceMs);
        m_link.m_deviceAddr = Loopback();
        m_link.SetDataPort(m_server.Port());
    }

    ErrType Read(quint16 reg, quint8 station = 1)
    {
        quint8 request[8];
        BuildReadRequest(station, reg, 1, request);
        return m_link.CommandSend(request, 8, m_reply, 7);
    }

    DriveSimulator m_sim{{1, 2}, 1205, 1234};
    // Declared after the simulator it is built on, so that it is destroyed first.
    SimTcpServer m_server{m_sim};
    CInverterLink m_link;
    quint8 m_reply[7] = {};
};

TEST_F(TcpLinkTest, CarriesTransactionsToTheModule)
{
    m_link.GetStrMac(QStringLiteral("00-1a-2b-3c-4d-5e"));
    EXPECT_EQ(m_link.ModuleMac(), QStringLiteral("00-1a-2b-3c-4d-5e"));
    // The name "TCPIP" in place of a device path selects the network connection. The line settings
    // are still passed and, as NoModuleNoLink shows, still checked.
    ASSERT_NE(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    ASSERT_EQ(Read(0x0D00), ERR_OK);
    EXPECT_EQ(ReplyRegister(m_reply, 0), 1205);

    quint8 write[8];
    quint8 echo[8];
    BuildWriteSingleRequest(2, 0x0102, 6000, write);
    // The reply to a single write is as long as the request, 8 bytes, unlike the 7 of a
    // one-register read.
    ASSERT_EQ(m_link.CommandSend(write, 8, echo, 8), ERR_OK);
    EXPECT_EQ(m_sim.Register(2, 0x0102), 6000);

    m_sim.InjectFault(1, 0x0D01, SimFault::Silent(1));
    EXPECT_EQ(Read(0x0D01), ERR_TIMEOUT);
    // Injected on the same connection after a time-out: silence must not close the link, and each
    // fault counts for one request only.
    m_sim.InjectFault(1, 0x0D01, SimFault::Code(0x52, 1));
    ASSERT_EQ(Read(0x0D01), ERR_OK);
    EXPECT_EQ(ExceptionCode(m_reply), 0x52);
    ASSERT_EQ(Read(0x0D01), ERR_OK);
    EXPECT_EQ(ReplyRegister(m_reply, 0), 1234);
}

TEST_F(TcpLinkTest, ClosesAndConnectsAgain)
{
    ASSERT_NE(m_link.InitComm(QStringLiteral("TCPIP"), 9600, 8, 0, 1.0f, 2048, 2048), 0);
    m_link.Close();
    m_link.Close();
    EXPECT_EQ(Read(0x0D00), ERR_COMM);
    ASSERT_NE(m_link.InitComm(QStringLiteral("TCPIP"), 9600, 8, 0, 1.0f, 2048, 2048), 0);
    ASSERT_EQ(Read(0x0D00), ERR_OK);
    EXPECT_EQ(ReplyRegister(m_reply, 0), 1205);
}

TEST_F(TcpLinkTest, ModuleThatGoesAwayIsALinkFailure)
{
    ASSERT_NE(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    ASSERT_EQ(Read(0x0D00), ERR_OK);
    m_server.Stop();
    // ERR_COMM and not ERR_TIMEOUT: the closed connection is noticed as such, unlike a module that
    // merely stays silent.
    EXPECT_EQ(Read(0x0D00), ERR_COMM);
    // A closed connection is a lost device: the link closes and names the module.
    EXPECT_FALSE(m_link.IsOpen());
    EXPECT_EQ(m_link.LostDevice(), QStringLiteral("127.0.0.1:%1").arg(m_link.DataPort()));
}

TEST_F(TcpLinkTest, NoModuleNoLink)
{
    m_link.m_deviceAddr = sockaddr_in{};
    EXPECT_EQ(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0) << "no module chosen";
    m_link.m_deviceAddr = Loopback();
    // Parity 5 is refused although no serial port is opened on this side.
    EXPECT_EQ(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 5, 1.0f, 2048, 2048), 0) << "bad settings";
    quint16 closedPort = 0;
    {
        // Listening and then leaving the scope yields a port number that was free a moment ago and
        // has no listener any more, so the connection is refused.
        SimTcpServer gone(m_sim);
        ASSERT_TRUE(gone.Listen());
        closedPort = gone.Port();
    }
    m_link.SetDataPort(closedPort);
    EXPECT_EQ(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0) << "refused";
    EXPECT_FALSE(m_link.IsOpen());
}

namespace {
// A peer that streams bytes without pause for at most a few seconds.
class StreamingPeer {
public:
    // Port 0 lets the system pick a free port, which getsockname then reads back. If a step fails,
    // m_port stays 0 for the test to notice, and the thread starts all the same so that the
    // destructor can join it.
    StreamingPeer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback();
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_listener, 1) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Stream(); });
    }
    ~StreamingPeer()
    {
        // Set before m_peer is read, while Stream stores m_peer before it reads m_stop. So either
        // the socket is seen and shut down here, or the loop never starts to send.
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_peer >= 0)
            ::shutdown(m_peer, SHUT_RDWR);
        // The shutdowns wake a thread blocked in accept or send. The descriptors are closed only
        // after the join, since their numbers could otherwise be reused while the thread still
        // works with them.
        m_thread.join();
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listener);
    }
    quint16 Port() const { return m_port; }

private:
    void Stream()
    {
        const int peer = ::accept(m_listener, nullptr, nullptr);
        if (peer < 0)
            return;
        m_peer = peer;
        const std::vector<char> chunk(65536, '\0');
        const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // MSG_NOSIGNAL turns a connection closed by the link into an error that ends the loop,
        // where the default would be a SIGPIPE that kills the test process.
        while (!m_stop && std::chrono::steady_clock::now() < stopAt)
            if (::send(peer, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0)
                break;
    }

    int m_listener = -1;
    std::atomic<int> m_peer{-1};
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
} // namespace

TEST_F(TcpLinkTest, PeerThatStreamsWithoutPauseCannotHoldTheLink)
{
    StreamingPeer peer;
    ASSERT_NE(peer.Port(), 0);
    m_link.SetDataPort(peer.Port());
    ASSERT_NE(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    const long window = long(m_link.ReplyTimeoutMs(8, 7));
    for (int transaction = 0; transaction < 2; ++transaction) {
        // Gives the stream time to fill the receive buffer, so that the transaction starts with
        // input already waiting and more on its way.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        // Which error is reported is left open; what matters is that the streamed bytes are not
        // taken for a reply and that the call comes back.
        EXPECT_NE(Read(0x0D00), ERR_OK);
        // The wait after a failed transaction is bounded too.
        EXPECT_LT(MsSince(start), 3 * window + 100) << transaction;
    }
}
