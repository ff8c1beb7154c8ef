/*
 * Gives each test a frame whose serial link runs over a pseudo-terminal to a drive simulator, so
 * commands send real frames and TakeRequests reads them back from the simulator's log. SetUp hands
 * the frame, the port settings and the transfer object to the program through globals. TearDown
 * withdraws the pointers, so that one test does not leave the next with addresses of its own
 * members.
 */
#pragma once
// A frame connected to station 1 of a simulated line (stations 1 to 3, model 1205, version
// 1.234), with the group transfer object and recorded message boxes.
#include "DriveSimulator.h"
#include "FrameState.h"
#include "GroupTransfer.h"
#include "InverterLink.h"
#include "MessageRecorder.h"
#include "ProgramGlobals.h"
#include "SimPtyServer.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class InvrwTest : public ::testing::Test {
protected:
    static constexpr int kAllowanceMs = 150;

    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        m_savedProgramDir = g_programDir;
        g_programDir = BuildDir() + QLatin1Char('/');
        m_frame.m_programDir = g_programDir;
        SetFrameState(&m_frame);
        ASSERT_TRUE(m_pty.Open());
        ASSERT_TRUE(m_pty.Start());
        g_commPortIndex = 0;
        // Read after Open, since a pseudo-terminal has a device path only once it is open.
        g_commPortPath = QString::fromStdString(m_pty.DevicePath());
        g_baudIndex = 1;
        g_dataBitsIndex = 1;
        g_parityIndex = 2;
        g_stopBitsIndex = 0;
        g_stationText = QStringLiteral("1");
        m_frame.MakeLink();
        m_frame.Link()->SetReplyAllowance(kAllowanceMs);
        // Zero means the port did not open. A fatal failure here skips the test body but still
        // runs TearDown.
        ASSERT_NE(m_frame.Link()->InitComm(g_commPortPath, 9600, 8, 0, 1.0f, 2048, 2048), 0);
        m_frame.m_bConnected = true;
        m_frame.m_stations = {1};
        g_pGroupTransfer = &m_transfer;
    }

    void TearDown() override
    {
        g_pGroupTransfer = nullptr;
        // The link goes before the server it talks to is stopped.
        m_frame.DeleteLink();
        m_pty.Stop();
        SetFrameState(nullptr);
        g_programDir = m_savedProgramDir;
        g_commPortPath.clear();
        g_stationText = QStringLiteral("1");
    }

    // Every request the drives received since the last call, as upper-case hexadecimal pairs.
    QStringList TakeRequests()
    {
        QStringList requests;
        for (const SimLogEntry& entry : m_sim.Log()) {
            const QByteArray bytes(reinterpret_cast<const char*>(entry.request.data()), int(entry.request.size()));
            requests << QString::fromLatin1(bytes.toHex(' ').toUpper());
        }
        m_sim.ClearLog();
        return requests;
    }

    // Must stay above m_pty, which is built from it and, as members go in reverse order, is
    // destroyed before it.
    DriveSimulator m_sim{{1, 2, 3}, 1205, 1234};
    SimPtyServer m_pty{m_sim};
    CFrameState m_frame;
    CGroupTransfer m_transfer;
    MessageRecorder m_messages;
    QString m_savedProgramDir;
};
