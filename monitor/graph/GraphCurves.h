#pragma once
// What the graph plot knows and does without a window: the four curves' settings, the sampling
// tick that reads the monitor block of one station, the observed range of each curve, and the
// store of recent samples, trimmed to the four time spans that the plot shows.
// Curves 0 to 3 are the yellow, green, red and blue curve.
#include "GraphSources.h"
#include "SampleClock.h"

#include <QString>
#include <deque>
#include <memory>

struct ObservedRange {
    double maximum = 0.0;
    double minimum = 0.0;
};

class CGraphCurves {
public:
    static constexpr int kCurveCount = 4;
    static constexpr int kScaleTextCount = 5;
    static constexpr int kSampleTimerId = 1;
    static constexpr int kRedrawTimerId = 2;
    static constexpr int kSamplePeriodMs = 100;
    static constexpr int kRedrawPeriodMs = 10;
    static constexpr int kDefaultTimeSpanMs = 15000;
    // Replies of the monitor block: 16 registers.
    static constexpr quint32 kMonitorReplyLength = 37;

    // The station is the first connected one, when a drive is connected.
    CGraphCurves();
    virtual ~CGraphCurves();
    CGraphCurves(const CGraphCurves&) = delete;
    CGraphCurves& operator=(const CGraphCurves&) = delete;

    // Tests and benchmarks put in their own clock and link; null restores the system's.
    void SetClock(GraphClock* clock);
    void SetTransaction(GraphTransaction transaction);
    GraphClock& Clock() const;

    // The curve's factor, offset and five scale texts from its maximum and minimum texts.
    void ApplyCurveSettings(int curve);
    void ApplyAllCurveSettings();

    // One sampling tick: reads the monitor block and stores a sample. True when a sample was
    // taken, with each curve's value in item units; false when the tick had no effect, or after a
    // failure that stopped sampling with its message.
    bool TakeSample(double values[kCurveCount]);

    // The value text of the named item in a monitor-block reply; its value through value.
    QString ItemValue(const QString& itemName, const quint8* reply, double* value, int curve);
    void UpdateMinMax(int item, int curve, unsigned raw);
    // Stores one sample (the current texts and clock with it) and trims the store to the window.
    void AppendSample(double time, const double scaled[kCurveCount]);

    // Empties the whole store and the recording times of the main frame.
    void ClearStore();
    // Empties what the curves are drawn from (clock times, time texts, curve times and values).
    void ClearPlottedStore();

    // Four time spans, in seconds and in milliseconds.
    double WindowSeconds() const;
    qint64 WindowMs() const;
    // The recording since the start is longer than the window.
    bool RecordingLongerThanWindow() const;
    // A value in item units as the curve stores it, and back.
    double ScaledValue(int curve, double value) const;
    double ItemUnits(int curve, double scaled) const;

    double m_sampleTick = 0.0;
    double m_sampleClock = 0.0;
    QString m_sampleTimeText;
    ObservedRange m_observed[kCurveCount];
    QString m_itemName[kCurveCount];
    double m_scaleFactor[kCurveCount];
    float m_scaleOffset[kCurveCount];
    float m_unitsPerDivision = 250.0f;
    int m_timeSpan = kDefaultTimeSpanMs;
    QString m_maxText[kCurveCount];
    QString m_minText[kCurveCount];
    int m_station = 0;
    bool m_bSampling = false;
    std::deque<double> m_clockTimes;
    std::deque<QString> m_timeTexts;
    std::deque<double> m_curveTimes[kCurveCount];
    std::deque<double> m_curveValues[kCurveCount];
    std::deque<QString> m_curveTexts[kCurveCount];
    QString m_currentText[kCurveCount];
    double m_currentValue[kCurveCount] = {0.0, 0.0, 0.0, 0.0};
    bool m_bDrawing = false;
    bool m_bFrozen = false;
    bool m_bFirstSample = false;
    SampleClock m_axisStartClock;
    double m_startTick = 0.0;
    SampleClock m_startClock;
    QString m_scaleText[kCurveCount][kScaleTextCount];
    int m_itemIndex[kCurveCount] = {0, 0, 0, 0};
    int m_stationIndex = 0;

protected:
    // Stops the sampling timer; the window that runs it supplies it.
    virtual void KillSampleTimer() {}

private:
    // Notes a sample's time in the main frame's recording times. Only the first and the newest
    // time are ever compared, so each list keeps those two and no more.
    void NoteRecordingTime(double time);
    // The link result judged; true when the sample may be taken.
    bool AcceptReply(int result, const quint8* reply);

    std::unique_ptr<GraphClock> m_systemClock;
    GraphClock* m_clock;
    GraphTransaction m_transaction;
};
