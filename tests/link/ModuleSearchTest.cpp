// The device search and the address request against simulated network modules on loopback.
#include "InverterLink.h"
#include "ModbusFrames.h"
#include "SimModules.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kWaitMs = 150;

SimModules::Mac Mac(quint8 last)
{
    return {0x00, 0x1a, 0x2b, 0x3c, 0x4d, last};
}

// A stand-in for a module that answers with whatever bytes the test gives, from 127.0.0.1.
class RawModule {
public:
    RawModule()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&at), &size);
        m_port = ntohs(at.sin_port);
    }
    ~RawModule() { ::close(m_fd); }
    quint16 Port() const { return m_port; }
    // Takes one request and answers it with each of the datagrams in turn.
    void AnswerOnce(const std::vector<std::vector<quint8>>& answers)
    {
        quint8 request[64];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        ASSERT_GT(::recvfrom(m_fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &size), 0);
        for (const std::vector<quint8>& answer : answers)
            ::sendto(m_fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
    }

    // Takes one request and answers it with the datagram again and again, every period, until
    // stop is set.
    void AnswerUntil(const std::atomic<bool>& stop, const std::vector<quint8>& answer, std::chrono::milliseconds period)
    {
        quint8 request[64];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        ASSERT_GT(::recvfrom(m_fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &size), 0);
        while (!stop) {
            ::sendto(m_fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
            std::this_thread::sleep_for(period);
        }
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
} // namespace

class ModuleSearchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_modules.Listen()); }

    void PointAt(quint16 port)
    {
        ModuleNetSettings net;
        net.address = QStringLiteral("127.0.0.1");
        net.port = port;
        net.localPort = 0;
        net.waitMs = kWaitMs;
        m_link.SetModuleNet(net);
    }

    DriveSimulator m_sim{{1, 2}, 1205, 1234};
    SimModules m_modules{m_sim};
    CInverterLink m_link;
};

TEST_F(ModuleSearchTest, DefaultsAreTheBroadcastOnPort30718)
{
    const ModuleNetSettings net = CInverterLink().ModuleNet();
    EXPECT_EQ(net.address, QStringLiteral("255.255.255.255"));
    EXPECT_EQ(net.port, 30718);
    EXPECT_EQ(net.localPort, 30718);
    EXPECT_GT(net.waitMs, 2);
}

TEST_F(ModuleSearchTest, FindsEveryModuleWithItsMacAndSender)
{
    ASSERT_TRUE(m_modules.AddModule(Mac(0x01), "127.0.0.1"));
    ASSERT_TRUE(m_modules.AddModule(Mac(0xfe), "127.0.0.2"));
    ASSERT_TRUE(m_modules.Start());
    PointAt(m_modules.Port());
    std::vector<DeviceSearchRecord> found(3);
    const auto start = std::chrono::steady_clock::now();
    m_link.SearchDevices(found);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].mac, QStringLiteral("00-1a-2b-3c-4d-01"));
    EXPECT_EQ(found[0].ip, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(found[1].mac, QStringLiteral("00-1a-2b-3c-4d-fe"));
    EXPECT_EQ(found[1].ip, QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(found[1].name.isEmpty());
    EXPECT_EQ(ntohl(found[1].addr.sin_addr.s_addr), 0x7F000002u);
    EXPECT_EQ(m_modules.SearchesSeen(), 1);
    // The search ends one wait after the last answer.
    EXPECT_LT(took, std::chrono::milliseconds(kWaitMs * 4));

    // A TCP link to the module found carries the drives' frames.
    m_link.m_deviceAddr = found[1].addr;
    m_link.SetDataPort(m_modules.DataPort());
    m_link.SetReplyAllowance(150);
    ASSERT_NE(m_link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    quint8 request[8];
    quint8 reply[7];
    BuildReadRequest(2, 0x0D00, 1, request);
    ASSERT_EQ(m_link.CommandSend(request, 8, reply, 7), ERR_OK);
    EXPECT_EQ(ReplyRegister(reply, 0), 1205);
}

TEST_F(ModuleSearchTest, NoModuleGivesAnEmptyListAfterOneWait)
{
    ASSERT_TRUE(m_modules.Start());
    PointAt(m_modules.Port());
    std::vector<DeviceSearchRecord> found(1);
    const auto start = std::chrono::steady_clock::now();
    m_link.SearchDevices(found);
    EXPECT_TRUE(found.empty());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kWaitMs));

    ModuleNetSettings net = m_link.ModuleNet();
    net.address = QStringLiteral("no address");
    m_link.SetModuleNet(net);
    m_link.SearchDevices(found);
    EXPECT_TRUE(found.empty());
}

// Only answers of 30 bytes and more with F7 in byte 3 count; a repeated answer counts twice.
TEST_F(ModuleSearchTest, ShortAndForeignAnswersArePassedOver)
{
    RawModule raw;
    PointAt(raw.Port());
    std::vector<quint8> good(30, 0);
    good[3] = 0xF7;
    for (int i = 0; i < 6; ++i)
        good[size_t(24 + i)] = quint8(0xA0 + i);
    std::vector<quint8> shortAnswer(good.begin(), good.begin() + 29);
    std::vector<quint8> request = {0, 0, 0, 0xF6};
    std::vector<quint8> longer = good;
    longer.resize(200, 0x55);
    std::thread module([&] { raw.AnswerOnce({shortAnswer, request, good, good, longer}); });
    std::vector<DeviceSearchRecord> found;
    m_link.SearchDevices(found);
    module.join();
    ASSERT_EQ(found.size(), 3u);
    for (const DeviceSearchRecord& record : found)
        EXPECT_EQ(record.mac, QStringLiteral("a0-a1-a2-a3-a4-a5"));
}

TEST_F(ModuleSearchTest, AnAddressRequestMovesTheModule)
{
    // As a real module does until it restarts, the moved one goes on answering from its old
    // address for a while, then is silent before it answers from the new one.
    m_modules.SetOldAddressMs(300);
    m_modules.SetAddressDelayMs(200);
    ASSERT_TRUE(m_modules.AddModule(Mac(0x01), "127.0.0.1"));
    ASSERT_TRUE(m_modules.AddModule(Mac(0x02), "127.0.0.2"));
    ASSERT_TRUE(m_modules.Start());
    PointAt(m_modules.Port());

    EXPECT_EQ(m_link.setIPAddress(QStringLiteral("127.0.0.9"), QStringLiteral("00-1A-2B-3C-4D-02")), 1);
    EXPECT_EQ(m_modules.ModuleIp(Mac(0x02)), "127.0.0.9");
    EXPECT_EQ(m_modules.ModuleIp(Mac(0x01)), "127.0.0.1");

    std::vector<DeviceSearchRecord> found;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_link.SearchForModule(found, QStringLiteral("00-1A-2B-3C-4D-02"), QStringLiteral("127.0.0.9"), 5000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].ip, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(ntohl(found[1].addr.sin_addr.s_addr), 0x7F000009u);

    // Neither another address of the MAC nor another MAC at the address is the module awaited;
    // a search that gives up leaves the list as it was.
    const std::vector<DeviceSearchRecord> before = found;
    EXPECT_FALSE(m_link.SearchForModule(found, QStringLiteral("00-1a-2b-3c-4d-02"), QStringLiteral("127.0.0.2"), 3 * kWaitMs));
    EXPECT_FALSE(m_link.SearchForModule(found, QStringLiteral("00-1a-2b-3c-4d-07"), QStringLiteral("127.0.0.9"), 3 * kWaitMs));
    ASSERT_EQ(found.size(), before.size());
    EXPECT_EQ(found[1].mac, before[1].mac);
    EXPECT_EQ(found[1].ip, before[1].ip);
}

// However long the wait, and whatever comes in, one search ends within its bound.
TEST_F(ModuleSearchTest, JunkKeepsNoSearchGoingPastItsBound)
{
    RawModule raw;
    ModuleNetSettings net;
    net.address = QStringLiteral("127.0.0.1");
    net.port = raw.Port();
    net.localPort = 0;
    net.waitMs = ModuleNetSettings::kMaxWaitMs;
    m_link.SetModuleNet(net);
    std::atomic<bool> stop{false};
    std::thread module([&] { raw.AnswerUntil(stop, {0, 0, 0, 0x55}, std::chrono::milliseconds(100)); });
    std::vector<DeviceSearchRecord> found;
    const auto start = std::chrono::steady_clock::now();
    m_link.SearchDevices(found);
    const auto took = std::chrono::steady_clock::now() - start;
    stop = true;
    module.join();
    EXPECT_TRUE(found.empty());
    EXPECT_GE(took, std::chrono::milliseconds(CInverterLink::kSearchBoundMs - 200));
    EXPECT_LT(took, std::chrono::milliseconds(CInverterLink::kSearchBoundMs + 1000));
}

TEST_F(ModuleSearchTest, RefusedOrUnansweredAddressRequestsFail)
{
    ASSERT_TRUE(m_modules.AddModule(Mac(0x01), "127.0.0.1"));
    ASSERT_TRUE(m_modules.Start());
    PointAt(m_modules.Port());
    const QString mac = QStringLiteral("00-1a-2b-3c-4d-01");
    // Not a loopback address: the simulated module cannot take it.
    EXPECT_EQ(m_link.setIPAddress(QStringLiteral("192.0.2.1"), mac), 0);
    EXPECT_EQ(m_link.setIPAddress(QStringLiteral("127.0.0.5"), QStringLiteral("00-1a-2b-3c-4d-09")), 0);
    const int seen = m_modules.AddressRequestsSeen();
    EXPECT_EQ(m_link.setIPAddress(QStringLiteral("127.0.0.300"), mac), 0);
    EXPECT_EQ(m_link.setIPAddress(QStringLiteral("127.0.0.5"), QStringLiteral("00-1a-2b-3c-4d")), 0);
    EXPECT_EQ(m_modules.AddressRequestsSeen(), seen) << "bad texts send nothing";
    EXPECT_EQ(m_modules.ModuleIp(Mac(0x01)), "127.0.0.1");
}
