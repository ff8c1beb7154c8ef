// The graph's sampling and curve store with a fake link and clock.
#include "FrameState.h"
#include "GraphFakes.h"
#include "MessageRecorder.h"
#include "Serial.h"
#include "TestEnv.h"
#include "graph/GraphCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Drives the graph's sampler one tick at a time, with no real timer, clock or port, and checks
// what it stores, shows and reports. Each tick sets the fake clock, takes a reply built from the
// fake link's registers and turns it into texts, scaled values, times and observed ranges. The
// fixture applies names and limits and starts a recording before each test. CountingCurves turns
// the end of the timer into a counter, so that a stop can be seen. The last test checks the clock
// arithmetic alone.
class CountingCurves : public CGraphCurves {
public:
    // Start() leaves this count alone, so a test that starts several times has to zero it itself.
    int m_timerKills = 0;

protected:
    void KillSampleTimer() override { ++m_timerKills; }
};

// All four curves get the limits 0.00 and 10.00, so a stored value is the item's value times 1000
// / 10 = 100.
class GraphCurvesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        SetFrameState(&m_frame);
        m_curves = std::make_unique<CountingCurves>();
        m_curves->SetClock(&m_clock);
        // The transaction captures the fake link itself, so registers and results that a test sets
        // later show up in the next reply.
        m_curves->SetTransaction(m_link.Transaction());
        const char* names[4] = {"Output Frequency", "Output Current", "No display", "DC Voltage"};
        for (int c = 0; c < 4; ++c) {
            m_curves->m_itemName[c] = QString::fromLatin1(names[c]);
            m_curves->m_maxText[c] = QStringLiteral("10.00");
            m_curves->m_minText[c] = QStringLiteral("0.00");
        }
        // Factor and offset are worked out from the limit texts when they are applied. A test that
        // changes a text has to apply the curve again before it samples.
        m_curves->ApplyAllCurveSettings();
        Start();
    }
    // The frame is a member of the fixture, so the shared frame state has to let go of it before
    // the fixture is destroyed.
    void TearDown() override { SetFrameState(nullptr); }

    // Begins a recording on an empty store. m_bFirstSample makes the next sample open a new
    // observed range; link, settings and kill count stay as they are.
    void Start()
    {
        m_curves->ClearStore();
        m_curves->m_bSampling = m_curves->m_bFirstSample = true;
    }

    // The tick is absolute, not a step: 60100 reads as 10:01:00.100 on the fake clock. The four
    // values handed out are dropped, as the tests read the store instead.
    bool SampleAt(qint64 ms)
    {
        m_clock.m_tickMs = ms;
        double values[4];
        return m_curves->TakeSample(values);
    }

    // Members are destroyed in reverse order, so m_curves goes first, while the clock and the link
    // it was given still exist. Keep it last.
    CFrameState m_frame;
    FakeGraphClock m_clock;
    FakeMonitorLink m_link;
    std::unique_ptr<CountingCurves> m_curves;
};
} // namespace

TEST_F(GraphCurvesTest, KeepsTheSamplesOfFourSpansAndDropsTheOldestOnTime)
{
    // Both ends count: 60000 / 100 + 1 = 601 samples. At the last one 0 s is exactly 60 s old,
    // which still lies inside the window.
    for (qint64 ms = 0; ms <= 60000; ms += 100)
        ASSERT_TRUE(SampleAt(ms));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(m_curves->m_curveTimes[c].size(), 601u) << "0 s to 60 s are all kept";
        EXPECT_EQ(m_curves->m_curveTimes[c].front(), 0.0);
    }
    ASSERT_TRUE(SampleAt(60100));
    EXPECT_EQ(m_curves->m_curveTimes[0].size(), 601u);
    EXPECT_DOUBLE_EQ(m_curves->m_curveTimes[0].front(), 0.1) << "60.1 s drops 0 s";
    EXPECT_EQ(m_curves->m_clockTimes.size(), 601u);
    // Curve times count from tick 0, clock times from midnight: 10 * 3600 + 0.1 = 36000.1.
    EXPECT_DOUBLE_EQ(m_curves->m_clockTimes.front(), 36000.1);
    EXPECT_EQ(m_curves->m_timeTexts.front(), QStringLiteral("10:00:00.100"));
    EXPECT_EQ(m_curves->m_timeTexts.back(), QStringLiteral("10:01:00.100"));

    // A shorter span trims only at the next stored sample.
    m_curves->m_timeSpan = 5000;
    EXPECT_EQ(m_curves->m_curveTimes[0].size(), 601u);
    ASSERT_TRUE(SampleAt(60200));
    // Four spans of 5 s are 20 s, so 40.2 s to 60.2 s stay: 201 samples. This one store drops 401
    // entries, and texts and clock times have to shrink along with the curve times to keep their
    // indexes matched.
    EXPECT_EQ(m_curves->m_curveTimes[0].size(), 201u);
    EXPECT_EQ(m_curves->m_curveTexts[3].size(), 201u);
    EXPECT_EQ(m_curves->m_clockTimes.size(), 201u);
}

TEST_F(GraphCurvesTest, HoldsNoMoreThanTheWindowOverHoursOfSampling)
{
    // Three hours at 100 ms are 108001 samples, of which only the last 601 may remain.
    for (qint64 ms = 0; ms <= 3LL * 3600 * 1000; ms += 100)
        ASSERT_TRUE(SampleAt(ms));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(m_curves->m_curveValues[c].size(), 601u);
        EXPECT_EQ(m_curves->m_curveTexts[c].size(), 601u);
        // The recording times keep their first and newest entry only: all that is compared.
        ASSERT_EQ(m_frame.m_graphTimes[c].size(), 2u);
        EXPECT_EQ(m_frame.m_graphTimes[c].front(), 0.0);
        EXPECT_DOUBLE_EQ(m_frame.m_graphTimes[c].back(), 10800.0);
    }
    EXPECT_TRUE(m_curves->RecordingLongerThanWindow());
    EXPECT_EQ(m_curves->m_timeTexts.back(), QStringLiteral("13:00:00.000"));
}

TEST_F(GraphCurvesTest, SendsOneMonitorBlockReadAndTakesEachCurvesItem)
{
    m_curves->m_station = 3;
    m_link.m_registers[1] = 1000;   // output frequency 10.00 Hz
    m_link.m_registers[4] = 125;    // output current 12.5 A
    m_link.m_registers[3] = 65535;  // DC voltage, never signed
    ASSERT_TRUE(SampleAt(0));
    ASSERT_EQ(m_link.m_requests.size(), 1u);
    // The request starts with the station set above, then function 3, start register 0x2523 and
    // the count 0x0010, the 16 registers that the fake holds.
    EXPECT_EQ(m_link.m_requests[0], (std::vector<quint8>{0x03, 0x03, 0x25, 0x23, 0x00, 0x10, 0xBF, 0x22}));
    EXPECT_EQ(m_curves->m_currentText[0], QStringLiteral("10.00"));
    EXPECT_EQ(m_curves->m_currentText[1], QStringLiteral("12.5"));
    EXPECT_EQ(m_curves->m_currentText[2], QStringLiteral("0.0"));
    EXPECT_EQ(m_curves->m_currentText[3], QStringLiteral("65535"));
    // 0.00 .. 10.00: a value at the maximum stores 1000, above it more; nothing is clipped.
    EXPECT_DOUBLE_EQ(m_curves->m_curveValues[0].back(), 1000.0);
    // The register's 125 means 12.5 at one decimal, and (12.5 - 0) * 100 = 1250 lies above the
    // curve's maximum of 1000.
    EXPECT_DOUBLE_EQ(m_curves->m_curveValues[1].back(), 1250.0);
    EXPECT_DOUBLE_EQ(m_curves->m_curveValues[2].back(), 0.0);
    EXPECT_DOUBLE_EQ(m_curves->m_curveValues[3].back(), 6553500.0);
    EXPECT_EQ(m_frame.m_lastSampleTime, 0.0);
}

TEST_F(GraphCurvesTest, ACurveOfAnUnknownNameSamplesNothingAndKeepsItsRange)
{
    // Item names are compared with their case: the capital D makes this an unknown name, not the
    // "No display" of curve 2.
    m_curves->m_itemName[1] = QStringLiteral("No Display");
    m_curves->m_minText[1] = QStringLiteral("2.00");
    m_curves->ApplyCurveSettings(1);
    // The pair is maximum, then minimum. Neither is 0, so a sample that touched the range would
    // show.
    m_curves->m_observed[1] = {7.0, 3.0};
    ASSERT_TRUE(SampleAt(0));
    EXPECT_EQ(m_curves->m_currentText[1], QString());
    // The item counts as 0 although its text is empty: (0 - 2.00) * 1000 / (10.00 - 2.00) = -250.
    EXPECT_DOUBLE_EQ(m_curves->m_curveValues[1].back(), -2.0 * 1000.0 / 8.0);
    EXPECT_EQ(m_curves->m_observed[1].maximum, 7.0);
    EXPECT_EQ(m_curves->m_observed[1].minimum, 3.0);
    EXPECT_EQ(m_curves->m_observed[2].maximum, 0.0) << "no display observes 0";
}

TEST_F(GraphCurvesTest, ObservesEachCurvesRangeSinceTheStart)
{
    // Values outside everything sampled below: if the first sample widened the old range instead
    // of replacing it, 99 and -5 would survive.
    m_curves->m_observed[0] = {99.0, -5.0};
    // Raw values in hundredths. The last one, 29, is 0.29 and the lowest, while 2900 is the
    // highest with 29.00.
    const quint16 frequencies[] = {1500, 1200, 2900, 1800, 29};
    qint64 ms = 0;
    for (quint16 f : frequencies) {
        m_link.m_registers[1] = f;
        ASSERT_TRUE(SampleAt(ms += 100));
    }
    EXPECT_DOUBLE_EQ(m_curves->m_observed[0].maximum, 29.0);
    EXPECT_DOUBLE_EQ(m_curves->m_observed[0].minimum, 0.29);

    Start();
    m_link.m_registers[1] = 1000;
    ASSERT_TRUE(SampleAt(ms += 100));
    EXPECT_DOUBLE_EQ(m_curves->m_observed[0].maximum, 10.0) << "a new start observes the new samples only";
    EXPECT_DOUBLE_EQ(m_curves->m_observed[0].minimum, 10.0);
}

TEST_F(GraphCurvesTest, AFailedReadStopsSamplingWithItsMessage)
{
    // The first case has a good link result but function 0x83, which is 0x03 with the high bit
    // that marks a Modbus exception reply. Results without a message of their own, such as 7 and
    // -1, still make the sample fail but leave the recording running.
    struct Case {
        int result;
        quint8 function;
        const char* message;   // nullptr: no effect, sampling goes on
    } cases[] = {
        {ERR_OK, 0x83, "Communication error!"},
        {ERR_COMM, 0x03, "Communication error!"},
        {ERR_CRC, 0x03, "CRC parity error!"},
        {ERR_TIMEOUT, 0x03, "TimeOut!"},
        {7, 0x03, nullptr},
        {-1, 0x03, nullptr},
    };
    for (const Case& c : cases) {
        // The case before may have stopped sampling, so each one begins a new recording with a
        // single good sample in the store.
        Start();
        ASSERT_TRUE(SampleAt(0));
        // Made after the good sample and anew for each case, so it holds the messages of the
        // failing tick only.
        MessageRecorder messages;
        m_curves->m_timerKills = 0;
        m_link.m_result = c.result;
        m_link.m_function = c.function;
        EXPECT_FALSE(SampleAt(100));
        EXPECT_EQ(m_curves->m_curveTimes[0].size(), 1u) << "the store keeps what it had";
        if (c.message) {
            EXPECT_EQ(messages.Texts(), QStringList{QString::fromLatin1(c.message)}) << c.result;
            EXPECT_FALSE(m_curves->m_bSampling);
            EXPECT_EQ(m_curves->m_timerKills, 1);
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty()) << c.result;
            EXPECT_TRUE(m_curves->m_bSampling);
            EXPECT_EQ(m_curves->m_timerKills, 0);
        }
        // Back to a good reply, or the first sample of the next case would fail.
        m_link.m_result = ERR_OK;
        m_link.m_function = 0x03;
    }
}

TEST_F(GraphCurvesTest, WithoutALinkObjectATickStopsLikeALinkFailure)
{
    m_curves->SetTransaction(nullptr);
    MessageRecorder messages;
    EXPECT_FALSE(SampleAt(0));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Communication error!")});
    EXPECT_FALSE(m_curves->m_bSampling);
}

TEST_F(GraphCurvesTest, CurveSettingsGiveFactorOffsetAndScaleTexts)
{
    m_curves->m_maxText[0] = QStringLiteral("50.00");
    m_curves->m_minText[0] = QStringLiteral("10.00");
    m_curves->ApplyCurveSettings(0);
    // 1000 / (50.00 - 10.00) = 25 stored units for each unit of the item.
    EXPECT_DOUBLE_EQ(m_curves->m_scaleFactor[0], 25.0);
    EXPECT_EQ(m_curves->m_scaleOffset[0], 10.0f);
    const QStringList texts{m_curves->m_scaleText[0][0], m_curves->m_scaleText[0][1], m_curves->m_scaleText[0][2],
                            m_curves->m_scaleText[0][3], m_curves->m_scaleText[0][4]};
    EXPECT_EQ(texts, (QStringList{"10.00", "20.00", "30.00", "40.00", "50.00"}));
    // There and back: (33 - 10) * 25 = 575, and 575 / 25 + 10 = 33.
    EXPECT_DOUBLE_EQ(m_curves->ItemUnits(0, m_curves->ScaledValue(0, 33.0)), 33.0);
}

TEST_F(GraphCurvesTest, EqualOrUnreadableLimitsNeverDivideByZero)
{
    // Equal limits give a range of 0, and empty texts hold no number. "inf" and "nan" parse as
    // numbers but are not finite, and 1e300 and 1e40 fit a double but overflow a float.
    const char* limits[][2] = {{"5.00", "5.00"}, {"", ""}, {"inf", "0"}, {"nan", "1"}, {"1e300", "-1e300"}, {"3", "1e40"}};
    for (const auto& pair : limits) {
        m_curves->m_maxText[0] = QString::fromLatin1(pair[0]);
        m_curves->m_minText[0] = QString::fromLatin1(pair[1]);
        m_curves->ApplyCurveSettings(0);
        EXPECT_TRUE(std::isfinite(m_curves->m_scaleFactor[0])) << pair[0] << " " << pair[1];
        EXPECT_NE(m_curves->m_scaleFactor[0], 0.0) << pair[0] << " " << pair[1];
        EXPECT_TRUE(std::isfinite(m_curves->m_scaleOffset[0])) << pair[0] << " " << pair[1];
        EXPECT_TRUE(std::isfinite(m_curves->ItemUnits(0, 500.0))) << pair[0] << " " << pair[1];
    }
    m_curves->m_maxText[0] = m_curves->m_minText[0] = QStringLiteral("5.00");
    m_curves->ApplyCurveSettings(0);
    // With both limits at 5.00 the factor is 1000 / 1, so 6.0 gives (6 - 5) * 1000.
    EXPECT_DOUBLE_EQ(m_curves->ScaledValue(0, 6.0), 1000.0) << "as if the range were one unit";
}

TEST(SampleClock, AddsAndWrapsRoundMidnight)
{
    const auto at = [](int h, int m, int s, int ms) {
        // SampleClock lists its fields from milliseconds up to hours; the lambda turns them round
        // so that the cases read like a clock.
        return SampleClock{quint16(ms), quint16(s), quint16(m), quint16(h)};
    };
    // Plus() takes milliseconds. Ten seconds past midnight less 15 s lands on the day before, as
    // no date is kept.
    EXPECT_EQ(at(0, 0, 10, 0).Plus(-15000).Text(), QStringLiteral("23:59:55.000"));
    EXPECT_EQ(at(10, 1, 5, 500).Plus(-65000).Text(), QStringLiteral("10:00:00.500"));
    EXPECT_EQ(at(10, 1, 0, 0).Plus(-60000).Text(), QStringLiteral("10:00:00.000"));
    EXPECT_EQ(at(23, 59, 59, 999).Plus(2).Text(), QStringLiteral("00:00:00.001"));
    EXPECT_EQ(at(9, 5, 7, 45).Text(), QStringLiteral("09:05:07.045"));
    // 7 * 3600 + 5 * 60 + 9.25 = 25509.25.
    EXPECT_DOUBLE_EQ(at(7, 5, 9, 250).Seconds(), 25509.25);
}
