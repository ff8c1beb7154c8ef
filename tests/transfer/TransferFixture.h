#pragma once
// A frame with its link open on a simulated line (stations 1 to 4, model 1205, unpaced) and the
// group transfer object, for the group read and write tests.
#include "DriveSimulator.h"
#include "FrameState.h"
#include "GroupTransfer.h"
#include "InverterLink.h"
#include "MessageRecorder.h"
#include "ParamStore.h"
#include "SimPtyServer.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

// Short enough to keep time-outs quick, long enough for a machine busy with parallel sanitizer runs.
constexpr int kTestAllowanceMs = 150;

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The bytes of a frame as upper-case hexadecimal pairs joined by blanks ("01 03 0D 00").
inline QString Hex(const std::vector<std::uint8_t>& bytes)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toHex(' ').toUpper());
}

// Fifteen groups of 50 entries each, every read value "old".
inline std::vector<ParamGroup> OldGroups()
{
    std::vector<ParamGroup> groups(kGroupCount);
    for (ParamGroup& group : groups) {
        group.entries.resize(50);
        for (ParamEntry& entry : group.entries)
            entry.readValue = QStringLiteral("old");
    }
    return groups;
}

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        m_frame = std::make_unique<CFrameState>();
        m_frame->m_programDir = BuildDir() + QLatin1Char('/');
        SetFrameState(m_frame.get());
        ASSERT_TRUE(m_pty.Open());
        ASSERT_TRUE(m_pty.Start());
        CInverterLink& link = *m_frame->MakeLink();
        link.SetReplyAllowance(kTestAllowanceMs);
        ASSERT_NE(link.InitComm(QString::fromStdString(m_pty.DevicePath()), 115200, 8, 0, 1.0f, 2048, 2048), 0);
        g_pGroupTransfer = &m_transfer;
    }

    void TearDown() override
    {
        g_pGroupTransfer = nullptr;
        m_frame->DeleteLink();
        m_pty.Stop();
        SetFrameState(nullptr);
    }

    // Every request the drives received since the last call, as hexadecimal text.
    QStringList TakeRequests()
    {
        QStringList requests;
        for (const SimLogEntry& entry : m_sim.Log())
            requests << Hex(entry.request);
        m_sim.ClearLog();
        return requests;
    }

    CFrameState& Frame() { return *m_frame; }

    DriveSimulator m_sim{{1, 2, 3, 4}, 1205, 1234};
    SimPtyServer m_pty{m_sim};
    CGroupTransfer m_transfer;
    std::unique_ptr<CFrameState> m_frame;
    MessageRecorder m_messages;
};
