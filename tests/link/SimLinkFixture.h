#pragma once
// A link opened on a simulated line: stations 1 to 3 of model 1205 on a pseudo-terminal, with a
// short reply allowance so that time-outs stay quick.
#include "DriveSimulator.h"
#include "InverterLink.h"
#include "ModbusFrames.h"
#include "SimPtyServer.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <vector>

// Short enough to keep time-outs quick, long enough for a machine busy with parallel sanitizer runs.
constexpr int kTestAllowanceMs = 150;

inline QString PortOf(const SimPtyServer& pty)
{
    return QString::fromStdString(pty.DevicePath());
}

class SimLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        ASSERT_TRUE(m_pty.Open());
        ASSERT_TRUE(m_pty.Start());
        m_link.SetReplyAllowance(kTestAllowanceMs);
        ASSERT_NE(m_link.InitComm(PortOf(m_pty), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    }

    // Reads count registers from first; the link result, with the reply in m_reply.
    ErrType ReadRegisters(quint8 station, quint16 first, quint16 count = 1)
    {
        quint8 request[8];
        m_reply.assign(ReadReplyLength(count), 0);
        BuildReadRequest(station, first, count, request);
        return m_link.CommandSend(request, 8, m_reply.data(), quint32(m_reply.size()));
    }

    DriveSimulator m_sim{{1, 2, 3}, 1205, 1234};
    SimPtyServer m_pty{m_sim};
    CInverterLink m_link;
    std::vector<quint8> m_reply;
};

inline long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}
