/*
 * Takes samples from the drive and keeps the recent ones ready to plot. TakeSample sends one
 * register read, turns the reply into a text and a value per curve through ItemValue, which also
 * widens the observed range, and hands the scaled values to AppendSample for storing and trimming.
 * Stored values are in plot units, so ApplyCurveSettings must have set a curve's factor and offset
 * before a sample is stored. The deques are parallel: index i means the same sample in the clock
 * times, the time texts and the curves, and code that adds or drops a sample must keep them in
 * step.
 */
#include "GraphCurves.h"

#include "CNumber.h"
#include "DisplayItems.h"
#include "DriveRegisters.h"
#include "FrameState.h"
#include "ModbusFrames.h"
#include "MonitorRequests.h"
#include "ResourceSet.h"
#include "Serial.h"
#include "StringIds.h"

#include <cmath>

namespace {
// Item units per register unit of an item's observed range (1 for no display).
double RangeScale(int item)
{
    // The item must have an entry, because the pointer is not tested here; UpdateMinMax makes that
    // test first. A result above zero is what lets it divide by the scale.
    const DisplayItem* entry = DisplayItemAt(item);
    return entry->scale > 0.0 ? entry->scale : 1.0;
}
} // namespace

CGraphCurves::CGraphCurves()
    : m_systemClock(std::make_unique<SystemGraphClock>())
    , m_clock(m_systemClock.get())
    , m_transaction(FrameLinkTransaction())
{
    // The header gives these two arrays no initial value. A factor of 0 is a placeholder, as
    // ItemUnits divides by it, so ApplyCurveSettings has to run before any conversion back.
    for (int c = 0; c < kCurveCount; ++c) {
        m_scaleFactor[c] = 0.0;
        m_scaleOffset[c] = 0.0f;
    }
    const CFrameState* frame = FrameState();
    if (frame && frame->m_bConnected && !frame->m_stations.empty())
        m_station = frame->m_stations.front();
}

CGraphCurves::~CGraphCurves() = default;

void CGraphCurves::SetClock(GraphClock* clock)
{
    // The clock passed in stays the caller's and must outlive its use here; m_systemClock is kept
    // so that null can switch back to it.
    m_clock = clock ? clock : m_systemClock.get();
}

void CGraphCurves::SetTransaction(GraphTransaction transaction)
{
    m_transaction = transaction ? std::move(transaction) : FrameLinkTransaction();
}

GraphClock& CGraphCurves::Clock() const
{
    return *m_clock;
}

void CGraphCurves::ApplyCurveSettings(int curve)
{
    const double maximum = CAtof(m_maxText[curve]);
    const double minimum = CAtof(m_minText[curve]);
    const double range = maximum - minimum;
    // The full scale is four divisions. With limits "0" and "100" and 250 units per division, this
    // is 1000, the factor is 10, and a value of 50 is plotted at 500.
    const double plotUnits = 4.0 * m_unitsPerDivision;
    // Equal or unreadable limits scale the curve as if its range were one item unit, so that no
    // value or readout is ever divided by zero.
    double factor = plotUnits / range;
    if (!std::isfinite(factor) || factor == 0.0)
        factor = plotUnits;
    m_scaleFactor[curve] = factor;
    // A minimum too large for a float becomes infinite in the conversion and is replaced by 0,
    // which keeps ScaledValue finite.
    const float offset = float(minimum);
    m_scaleOffset[curve] = std::isfinite(offset) ? offset : 0.0f;
    // The end marks keep the limits as they were typed and the three between are computed: "0" and
    // "100" give "0", "25.00", "50.00", "75.00", "100".
    m_scaleText[curve][0] = m_minText[curve];
    for (int k = 1; k <= 3; ++k)
        m_scaleText[curve][k] = QString::asprintf("%.2f", minimum + range * k / 4.0);
    m_scaleText[curve][4] = m_maxText[curve];
}

void CGraphCurves::ApplyAllCurveSettings()
{
    for (int c = 0; c < kCurveCount; ++c)
        ApplyCurveSettings(c);
}

bool CGraphCurves::AcceptReply(int result, const quint8* reply)
{
    // The monitor block's reply is judged, and its failure shown, as the monitoring windows do:
    // a device that went away takes the frame offline; a link result without a message ends the
    // sample quietly and keeps the sampling on.
    const MonitorOutcome outcome = OutcomeOf(result, reply[1], kFuncReadHolding);
    if (outcome == MonitorOutcome::Ok)
        return true;
    if (outcome == MonitorOutcome::Other)
        return false;
    // Sampling is switched off before the outcome is shown, so that a timer tick in the meantime
    // does not start another read.
    KillSampleTimer();
    m_bFirstSample = false;
    m_bSampling = false;
    ShowOutcome(outcome);
    return false;
}

bool CGraphCurves::TakeSample(double values[kCurveCount])
{
    quint8 request[kReadRequestLength];
    // Zeroed because AcceptReply is handed the buffer, and reads its function code byte, even when
    // the link has failed and may have written nothing.
    quint8 reply[kMonitorReplyLength] = {};
    BuildReadRequest(quint8(m_station), REG_MONITOR_BLOCK, kMonitorBlockCount, request);
    if (!AcceptReply(m_transaction(request, kReadRequestLength, reply, kMonitorReplyLength), reply))
        return false;

    m_sampleTick = m_clock->TickSeconds();
    if (CFrameState* frame = FrameState())
        frame->m_lastSampleTime = m_sampleTick;
    const SampleClock now = m_clock->LocalTime();
    m_sampleClock = now.Seconds();
    m_sampleTimeText = now.Text();

    double scaled[kCurveCount];
    for (int c = 0; c < kCurveCount; ++c) {
        // ItemValue leaves the value alone for a name it doesn't know, so this 0 is what such a
        // curve stores, with an empty text.
        values[c] = 0.0;
        m_currentText[c] = ItemValue(m_itemName[c], reply, &values[c], c);
    }
    // Cleared after the loop, not in it: each of the four curves must see the flag to restart its
    // observed range from this sample.
    m_bFirstSample = false;
    for (int c = 0; c < kCurveCount; ++c)
        scaled[c] = ScaledValue(c, values[c]);
    AppendSample(m_sampleTick, scaled);
    return true;
}

QString CGraphCurves::ItemValue(const QString& itemName, const quint8* reply, double* value, int curve)
{
    const int item = DisplayItemByName(itemName);
    if (item < 0)
        return QString();
    if (item == kNoDisplayItem) {
        *value = 0.0;
        // A curve without an item still gets a range, of 0 to 0, in place of the one left by an
        // earlier item.
        UpdateMinMax(item, curve, 0);
        return QStringLiteral("0.0");
    }
    const DisplayItem& entry = *DisplayItemAt(item);
    const unsigned raw = ReplyRegister(reply, MonitorBlockIndex(item));
    UpdateMinMax(item, curve, raw);
    *value = raw * entry.scale;
    return QString::asprintf(entry.graphFormat, *value);
}

void CGraphCurves::UpdateMinMax(int item, int curve, unsigned raw)
{
    if (!DisplayItemAt(item))
        return;
    const double scale = RangeScale(item);
    // Register units per item unit, to turn a stored limit back into a register value. With a
    // scale of 0.1 this is 10: a maximum of 5.0 becomes 50, and a raw 52 exceeds it and sets 5.2.
    const double perUnit = std::round(1.0 / scale);
    const double value = raw * scale;
    ObservedRange& range = m_observed[curve];
    if (m_bFirstSample) {
        range.maximum = range.minimum = value;
        return;
    }
    // Whole register values are compared, never doubles.
    const long long maxRaw = (long long)(range.maximum * perUnit);
    const long long minRaw = (long long)(range.minimum * perUnit);
    if (raw > maxRaw)
        range.maximum = value;
    if (raw < minRaw)
        range.minimum = value;
}

void CGraphCurves::AppendSample(double time, const double scaled[kCurveCount])
{
    // The sample is dropped whole while a drawing is in progress, before anything is pushed, so
    // the deques neither change under the drawing nor get out of step.
    if (m_bDrawing)
        return;
    m_clockTimes.push_back(m_sampleClock);
    m_timeTexts.push_back(m_sampleTimeText);
    for (int c = 0; c < kCurveCount; ++c) {
        m_curveTexts[c].push_back(m_currentText[c]);
        m_curveTimes[c].push_back(time);
        m_curveValues[c].push_back(scaled[c]);
    }
    NoteRecordingTime(time);

    // The newest sample always stays, since its distance to itself is 0, so back() and front()
    // never meet an empty deque. Curve 0 takes the clock times and time texts along; the other
    // curves hold the same times and lose the same number below.
    while (m_curveTimes[0].back() - m_curveTimes[0].front() > WindowSeconds()) {
        m_clockTimes.pop_front();
        m_timeTexts.pop_front();
        m_curveTexts[0].pop_front();
        m_curveTimes[0].pop_front();
        m_curveValues[0].pop_front();
    }
    for (int c = 1; c < kCurveCount; ++c) {
        while (m_curveTimes[c].back() - m_curveTimes[c].front() > WindowSeconds()) {
            m_curveTexts[c].pop_front();
            m_curveTimes[c].pop_front();
            m_curveValues[c].pop_front();
        }
    }
}

void CGraphCurves::NoteRecordingTime(double time)
{
    CFrameState* frame = FrameState();
    if (!frame)
        return;
    for (std::list<double>& times : frame->m_graphTimes) {
        if (times.size() >= 2)
            times.back() = time;
        else
            times.push_back(time);
    }
}

void CGraphCurves::ClearStore()
{
    if (CFrameState* frame = FrameState())
        for (std::list<double>& times : frame->m_graphTimes)
            times.clear();
    // Leaves the curve texts, so they are cleared separately here. Old texts left behind would be
    // paired by index with the clock times of new samples.
    ClearPlottedStore();
    for (std::deque<QString>& texts : m_curveTexts)
        texts.clear();
}

void CGraphCurves::ClearPlottedStore()
{
    m_clockTimes.clear();
    m_timeTexts.clear();
    for (int c = 0; c < kCurveCount; ++c) {
        m_curveTimes[c].clear();
        m_curveValues[c].clear();
    }
}

double CGraphCurves::WindowSeconds() const
{
    return 4.0 * m_timeSpan * 0.001;
}

qint64 CGraphCurves::WindowMs() const
{
    // The 4LL makes the product 64 bits wide. The default span of 15000 ms gives a window of 60000
    // ms.
    return 4LL * m_timeSpan;
}

bool CGraphCurves::RecordingLongerThanWindow() const
{
    const CFrameState* frame = FrameState();
    if (!frame)
        return false;
    // The sample store can't answer this, because AppendSample trims it to the window; the frame's
    // lists keep the first time. With a window of 60 s, times of 100 and 161 give true.
    for (const std::list<double>& times : frame->m_graphTimes)
        if (!times.empty() && times.back() - times.front() > WindowSeconds())
            return true;
    return false;
}

double CGraphCurves::ScaledValue(int curve, double value) const
{
    return (value - m_scaleOffset[curve]) * m_scaleFactor[curve];
}

double CGraphCurves::ItemUnits(int curve, double scaled) const
{
    // Undoes ScaledValue only with the factor and offset that were in force when the value was
    // scaled.
    return scaled / m_scaleFactor[curve] + m_scaleOffset[curve];
}
