#pragma once
// Stations 1 and 2 of model 1205 on a simulated line, a frame that records its link watch timer,
// and a program directory and configuration directory of the test's own.
#include "CommSettingsFile.h"
#include "ConnectSequence.h"
#include "DriveSimulator.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "ProgramGlobals.h"
#include "SimPtyServer.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class RecordingFrame : public CFrameState {
public:
    void StartLinkWatchTimer(int periodMs) override
    {
        m_timerPeriod = periodMs;
        m_timerRunning = true;
    }
    void StopLinkWatchTimer() override { m_timerRunning = false; }

    int m_timerPeriod = 0;
    bool m_timerRunning = false;
};

class ConnectionTest : public ::testing::Test {
protected:
    // Short enough that a silent station costs little time.
    static constexpr int kAllowanceMs = 150;

    void SetUp() override
    {
        ASSERT_TRUE(m_resources);
        ASSERT_TRUE(m_dirs.isValid());
        ASSERT_TRUE(m_pty.Open());
        ASSERT_TRUE(m_pty.Start());
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (m_dirs.path() + QStringLiteral("/config")).toLocal8Bit());
        m_savedProgramDir = g_programDir;
        g_programDir = m_dirs.path() + QLatin1Char('/');
        ApplyCommSettings(CommSettings());
        // A link made beforehand is the one the sequence uses.
        m_frame.MakeLink();
        m_frame.Link()->SetReplyAllowance(kAllowanceMs);
    }
    void TearDown() override
    {
        m_frame.DeleteLink();
        ApplyCommSettings(CommSettings());
        g_programDir = m_savedProgramDir;
        if (m_savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    }

    QString PortPath() const { return QString::fromStdString(m_pty.DevicePath()); }

    ConnectRequest Request(const char* stations) const
    {
        ConnectRequest request;
        request.portText = PortPath();
        request.portListIndex = -1;
        request.stationText = QString::fromLatin1(stations);
        return request;
    }

    // Connects stations 1 and 2; the test fails when that does not succeed.
    void Connect()
    {
        ASSERT_TRUE(RunConnectSequence(m_frame, Request("1,2")));
    }

    // The stations that requests went to since the log was last cleared.
    std::vector<int> StationsAsked() const
    {
        std::vector<int> stations;
        for (const SimLogEntry& entry : m_sim.Log())
            stations.push_back(entry.request.empty() ? -1 : entry.request[0]);
        return stations;
    }

    QByteArray SettingsFile() const
    {
        QFile file(g_programDir + QStringLiteral("lcomfile.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Before the frame, which takes its pane labels from the strings.
    bool m_resources = LoadTestResources();
    QTemporaryDir m_dirs;
    DriveSimulator m_sim{{1, 2}, 1205, 1234};
    SimPtyServer m_pty{m_sim};
    RecordingFrame m_frame;
    QByteArray m_savedConfigHome;
    QString m_savedProgramDir;
};
