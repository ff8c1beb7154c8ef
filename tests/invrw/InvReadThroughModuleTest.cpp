// A connect and INV > Read through a simulated network module instead of the serial line.
#include "ProjectCommandFixture.h"

#include "ConnectSequence.h"
#include "DriveRegisters.h"
#include "InvReadCommand.h"
#include "SimModules.h"

namespace {

using InvReadThroughModuleTest = ProjectCommandTest;

TEST_F(InvReadThroughModuleTest, ConnectsToTheChosenModuleAndReadsTheDrive)
{
    SimModules modules(m_sim);
    // Two modules on separate loopback addresses, with MACs that differ in the last byte, so the
    // checks below can tell which one was used.
    ASSERT_TRUE(modules.AddModule({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x01}, "127.0.0.1"));
    ASSERT_TRUE(modules.AddModule({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x02}, "127.0.0.2"));
    ASSERT_TRUE(modules.Listen());
    ASSERT_TRUE(modules.Start());

    CInverterLink& link = *m_frame.Link();
    // The serial link opened by the fixture is closed first, so that the read below has to travel
    // through the module.
    link.Close();
    m_frame.m_bConnected = false;
    ModuleNetSettings net;
    net.address = QStringLiteral("127.0.0.1");
    net.port = modules.Port();
    net.localPort = 0;
    net.waitMs = 150;
    link.SetModuleNet(net);
    link.SetDataPort(modules.DataPort());
    std::vector<DeviceSearchRecord> found;
    link.SearchDevices(found);
    ASSERT_EQ(found.size(), 2u);

    ConnectRequest request;
    request.portText = QStringLiteral("TCPIP");
    request.networkMode = true;
    request.stationText = QStringLiteral("1");
    request.moduleChosen = true;
    request.module = found[1];
    ASSERT_TRUE(RunConnectSequence(m_frame, request));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Link successful!")});
    EXPECT_TRUE(m_frame.m_bNetworkLink);
    EXPECT_EQ(g_commPortIndex, -1);
    EXPECT_EQ(ntohl(link.m_deviceAddr.sin_addr.s_addr), 0x7F000002u);
    EXPECT_EQ(link.ModuleMac(), QStringLiteral("00-1a-2b-3c-4d-02"));
    m_messages.Clear();
    // Drops the requests of the connect, so the count below covers the read alone.
    m_sim.ClearLog();

    m_sim.SetRegister(1, ParamRegister(1, 1), 505);
    RunInvRead(m_frame, m_doc.get(), m_windows);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Read sucessful !")});
    EXPECT_EQ(m_doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));
    EXPECT_EQ(TakeRequests().size(), 3 + 26);
    // The modules are local and go at the end of this body, before TearDown deletes the link, so
    // the link is closed while they still exist.
    link.Close();
}

TEST_F(InvReadThroughModuleTest, NoModuleChosenCannotOpenTheNetworkPort)
{
    CInverterLink& link = *m_frame.Link();
    link.Close();
    m_frame.m_bConnected = false;
    // The module of an earlier connection, still there, is not taken instead.
    SimTcpServer earlier(m_sim);
    ASSERT_TRUE(earlier.Listen());
    ASSERT_TRUE(earlier.Start());
    // A server is listening at this address, so a connect that fell back on it could succeed and
    // would be noticed.
    link.m_deviceAddr.sin_family = AF_INET;
    link.m_deviceAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    link.SetDataPort(earlier.Port());
    ConnectRequest request;
    request.portText = QStringLiteral("TCPIP");
    request.networkMode = true;
    request.stationText = QStringLiteral("1");
    EXPECT_FALSE(RunConnectSequence(m_frame, request));
    EXPECT_EQ(m_messages.Texts(), (QStringList{QStringLiteral("no zb07!"), QStringLiteral("Can't Open the Port!")}));
    // The frame has no link left, so the reference taken above must not be used after the failed
    // connect.
    EXPECT_EQ(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.m_bConnected);
}

} // namespace
