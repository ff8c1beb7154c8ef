// The graph samples through the frame's link while another thread writes single registers: each
// transaction stays whole, whichever thread it comes from.
#include "GraphFakes.h"
#include "MonitorRequests.h"
#include "MonitorTestEnv.h"
#include "graph/GraphCurves.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Samples station 1 thirty times while a second thread writes thirty frequencies to station 2 over
// the same link. Only the clock is fake; requests go to the simulated drive. If two transactions
// mixed, a sample or a write would fail or a message would appear.
TEST(GraphSharedLink, SamplesBesideSingleWritesOfAnotherThread)
{
    MonitorTestEnv env;
    ASSERT_TRUE(env.Open());
    FakeGraphClock clock;
    CGraphCurves curves;
    curves.SetClock(&clock);
    for (int c = 0; c < 4; ++c) {
        curves.m_itemName[c] = QStringLiteral("No display");
        curves.m_maxText[c] = QStringLiteral("10.00");
        curves.m_minText[c] = QStringLiteral("0.00");
    }
    curves.m_itemName[0] = QStringLiteral("Output Frequency");
    curves.ApplyAllCurveSettings();
    curves.m_station = 1;
    curves.ClearStore();
    curves.m_bSampling = curves.m_bFirstSample = true;

    MessageRecorder messages;
    std::atomic<int> failedWrites{0};
    std::thread writer([&env, &failedWrites] {
        for (int i = 0; i < 30; ++i) {
            if (!SendMonitorRequest(&env.m_link, MonitorRequest::WriteFrequency, 2, quint16(1000 + i)).Ok())
                ++failedWrites;
        }
    });
    int samples = 0;
    for (int i = 0; i < 30; ++i) {
        clock.m_tickMs = 100 * i;
        double values[4];
        if (curves.TakeSample(values))
            ++samples;
    }
    // The join makes the last write complete before the counter and the register are read, and
    // ends the thread before the objects it uses are destroyed.
    writer.join();

    EXPECT_EQ(failedWrites.load(), 0);
    EXPECT_EQ(samples, 30);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    // The last value written is 1000 + 29.
    EXPECT_EQ(env.m_sim.Register(2, 0x2502), 1029);
}
