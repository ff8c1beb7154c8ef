#pragma once
// The monitoring windows' test bench: stations 1 to 3 of a simulated drive on a pseudo-terminal,
// reached through the frame state's link, and the messages recorded.
#include "DriveSimulator.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "MessageRecorder.h"
#include "SimPtyServer.h"
#include "TestEnv.h"

#include <QStringList>
#include <memory>

class MonitorTestEnv {
public:
    static constexpr int kAllowanceMs = 150;

    bool Open()
    {
        if (!LoadTestResources() || !m_pty.Open() || !m_pty.Start())
            return false;
        m_link.SetReplyAllowance(kAllowanceMs);
        if (m_link.InitComm(QString::fromStdString(m_pty.DevicePath()), 19200, 8, 0, 1.0f, 2048, 2048) == 0)
            return false;
        m_frame.m_stations = {1, 2, 3};
        m_frame.m_bConnected = true;
        SetFrameState(&m_frame);
        return true;
    }

    ~MonitorTestEnv() { SetFrameState(nullptr); }

    // The requests the drive saw, as "FF RRRR VVVV" (function, register, count or value).
    QStringList Requests() const
    {
        QStringList lines;
        for (const SimLogEntry& entry : m_sim.Log()) {
            const auto& r = entry.request;
            if (r.size() >= 6)
                lines << QString::asprintf("%02X %02X%02X %02X%02X", r[1], r[2], r[3], r[4], r[5]);
        }
        return lines;
    }

    DriveSimulator m_sim{{1, 2, 3}, 1205, 1000};
    SimPtyServer m_pty{m_sim};
    CFrameState m_frame;
    CInverterLink& m_link = *m_frame.MakeLink();
};
