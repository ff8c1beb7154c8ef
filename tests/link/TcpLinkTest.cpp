// The "TCPIP" link: the same frames over TCP to a network module, here the simulator's TCP side.
#include "SimLinkFixture.h"
#include "SimTcpServer.h"

#include <arpa/inet.h>

namespace {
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
    SimTcpServer m_server{m_sim};
    CInverterLink m_link;
    quint8 m_reply[7] = {};
};

TEST_F(TcpLinkTest, CarriesTransactionsToTheModule)
{
    m_link.GetStrMac(QStringLiteral("00-1a-2b-3c-4d-5e"));
    EXPECT_EQ(m_link.ModuleMac(), QStringLiteral("00-1a-2b-3c-4d-5e"));
    ASSERT_NE(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    ASSERT_EQ(Read(0x0D00), ERR_OK);
    EXPECT_EQ(ReplyRegister(m_reply, 0), 1205);

    quint8 write[8];
    quint8 echo[8];
    BuildWriteSingleRequest(2, 0x0102, 6000, write);
    ASSERT_EQ(m_link.CommandSend(write, 8, echo, 8), ERR_OK);
    EXPECT_EQ(m_sim.Register(2, 0x0102), 6000);

    m_sim.InjectFault(1, 0x0D01, SimFault::Silent(1));
    EXPECT_EQ(Read(0x0D01), ERR_TIMEOUT);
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
    EXPECT_EQ(Read(0x0D00), ERR_COMM);
}

TEST_F(TcpLinkTest, NoModuleNoLink)
{
    m_link.m_deviceAddr = sockaddr_in{};
    EXPECT_EQ(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0) << "no module chosen";
    m_link.m_deviceAddr = Loopback();
    EXPECT_EQ(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 5, 1.0f, 2048, 2048), 0) << "bad settings";
    quint16 closedPort = 0;
    {
        SimTcpServer gone(m_sim);
        ASSERT_TRUE(gone.Listen());
        closedPort = gone.Port();
    }
    m_link.SetDataPort(closedPort);
    EXPECT_EQ(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0) << "refused";
    EXPECT_FALSE(m_link.IsOpen());
}
