// The drawing of the graph plot.
#include "OscillographCtrl.h"

#include "FrameState.h"
#include "GraphColors.h"
#include "GraphEdges.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Points far off the plot are held at this distance from it: they are clipped either way, and
// no coordinate leaves the range of int.
constexpr double kFarOff = 100000.0;

// The QColor constructor for a QRgb ignores the alpha byte, so colours given this way are opaque.
QColor Color(QRgb rgb)
{
    return QColor(rgb);
}

// Centres the text vertically in r. TextDontClip lets a text wider than r run past its edge
// instead of being cut there; a clip set on the painter still applies.
void SingleLineText(QPainter& p, const EdgeRect& r, int align, const QString& text)
{
    p.drawText(r.ToQRect(), align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// Clamps before the conversion, as a double beyond the range of int has no defined int value.
// Rounds toward zero: 12.9 gives 12 and -3.7 gives -3. A NaN would pass through the clamp, so
// callers must sort it out first, as DrawCurve does.
int Truncate(double v)
{
    return int(std::trunc(std::clamp(v, -kFarOff, kFarOff)));
}
} // namespace

// Back to front: the background and the frame are filled areas, so whatever stands on them must
// come after them. Both span buttons are drawn in their plain colour here, whatever m_hoverButton
// holds.
void COscillographCtrl::FullPaint(QPainter& p)
{
    p.fillRect(rect(), Color(kBackColor));
    DrawFrame(p);
    DrawPlotGrid(p);
    DrawPlot(p);
    DrawSpanButton(p, 0, false);
    DrawSpanButton(p, 1, false);
    DrawLegendNames(p);
    DrawValuePanel(p);
    DrawScaleTexts(p);
    DrawTimeAxis(p);
}

void COscillographCtrl::DrawFrame(QPainter& p)
{
    p.fillRect(m_layout.inner.ToQRect(), Color(kFrameColor));
    DrawEdge3d(p, m_layout.inner, kLightColor, kShadowColor);
}

// Starts the plot afresh: the black fill wipes the curves, pointer line and readouts of the last
// drawing, so this must come before them.
void COscillographCtrl::DrawPlotGrid(QPainter& p)
{
    const EdgeRect& r = m_layout.plot;
    p.fillRect(r.ToQRect(), Color(kBlackColor));
    DrawEdge3d(p, r, kShadowColor, kLightColor);
    p.save();
    p.setClipRect(m_layout.plotClip.ToQRect(), Qt::IntersectClip);
    p.setPen(Color(kGridColor));
    const int y0 = m_layout.BaselineY();
    const int q = (r.bottom - r.top) / 4;
    // The grid hangs on the baseline, which need not be in the middle, so three quarters are tried
    // on either side and those outside the plot are dropped. With top 0, bottom 400 and baseline
    // 200, this loop draws 300, and the next draws 100 and the baseline itself.
    for (int i = 1; i <= 3; ++i)
        if (y0 + i * q < r.bottom)
            EdgeLine(p, r.left, y0 + i * q, r.right, y0 + i * q);
    for (int i = 3; i >= 0; --i)
        if (y0 - i * q > r.top)
            EdgeLine(p, r.left, y0 - i * q, r.right, y0 - i * q);
    for (int i = 1; i <= 3; ++i) {
        // Multiplying before dividing spreads the rounding: a width of 402 gives offsets 100, 201
        // and 301, not 100, 200 and 300.
        const int x = r.left + i * (r.right - r.left) / 4;
        EdgeLine(p, x, r.top, x, r.bottom);
    }
    p.restore();
}

// The curves come before the readouts for more than looks: DrawCurve refreshes the m_cursorPoint
// and m_cursorText of its curve, which DrawCursorTexts then reads. The pointer line lies over the
// curves and the texts over both.
void COscillographCtrl::DrawPlot(QPainter& p)
{
    DrawPlotGrid(p);
    for (int c = 0; c < kCurveCount; ++c)
        if (m_itemName[c] != m_noDisplayName)
            DrawCurve(p, c);
    if (m_layout.plot.Contains(m_cursor))
        DrawCursor(p, m_cursor.x());
    DrawCursorTexts(p);
}

// Rebuilds the curve's pixel points from its samples, picks the readout at the pointer, then
// strokes the line. m_bDrawing is true while the sample deques are read and is cleared ahead of
// the early return, so either way out leaves it false.
void COscillographCtrl::DrawCurve(QPainter& p, int curve)
{
    m_bDrawing = true;
    const std::deque<double>& times = m_curveTimes[curve];
    const std::deque<double>& values = m_curveValues[curve];
    std::vector<QPoint>& points = m_curvePoints[curve];
    std::vector<double>& pointValues = m_pointValues[curve];
    points.clear();
    pointValues.clear();
    const EdgeRect& r = m_layout.plot;
    const double width = r.right - r.left;
    const double height = r.bottom - r.top;
    const double y0 = m_layout.BaselineY();
    const double window = WindowSeconds();
    const double plotUnits = 4.0 * m_unitsPerDivision;
    // Takes complete pairs of time and value. With no samples the loop does not run, so times[0]
    // is not read from an empty deque.
    const std::size_t n = std::min(times.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The first stored sample stands at the left edge. With left 50, width 400 and a window of
        // 4 s, a sample 1 s later lands on x 150. The height spans four divisions: at 25 units
        // each and 400 pixels, a value of 50 lies 200 pixels above the baseline.
        const double x = r.left + (times[i] - times[0]) / window * width;
        const double y = y0 - values[i] / plotUnits * height;
        // A sample without a number (an imported "nan" or "inf") has no place on the plot.
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        int yi = Truncate(y);
        // A curve running along an edge is held 3 pixels inside it: with top 10, y 9 to 12 become
        // 13; with bottom 400, y 398 to 400 become 397. A point farther out keeps its y and is
        // left to the clip.
        if (yi >= r.top - 1 && yi <= r.top + 2)
            yi = r.top + 3;
        if (yi >= r.bottom - 2 && yi <= r.bottom)
            yi = r.bottom - 3;
        // Both lists grow together, so one index finds a point and its value even after samples
        // were skipped.
        points.emplace_back(Truncate(x), yi);
        pointValues.push_back(values[i]);
    }
    // Needs the two lists just filled. It runs before the check for two points, so a curve too
    // short to draw also loses its old readout.
    m_cursorText[curve] = CursorValueText(curve);
    m_bDrawing = false;
    if (points.size() < 2)
        return;
    p.save();
    p.setClipRect(m_layout.plotClip.ToQRect(), Qt::IntersectClip);
    p.setPen(Color(kCurveColor[curve]));
    p.drawPolyline(points.data(), int(points.size()));
    p.restore();
}

// Walks the segments from the left and takes the first that holds the pointer's x, then the nearer
// of its two ends. Between x 100 and 110, a pointer at 104 takes the first point; at 105 the
// distances are equal and the later one wins. An empty result leaves m_cursorPoint where it was.
QString COscillographCtrl::CursorValueText(int curve)
{
    const std::vector<QPoint>& points = m_curvePoints[curve];
    const int n = int(points.size());
    if (n <= 1)
        return QString();
    const int x = m_cursor.x();
    int chosen = -1;
    for (int i = 0; i <= n - 2 && chosen < 0; ++i) {
        const int a = points[std::size_t(i)].x();
        const int b = points[std::size_t(i) + 1].x();
        if (x == a)
            chosen = i;
        else if (a < x && x < b)
            chosen = (x - a) < (b - x) ? i : i + 1;
    }
    if (chosen < 0)
        return QString();
    m_cursorPoint[curve] = points[std::size_t(chosen)];
    // The stored value is scaled for the plot, so it goes through ItemUnits before it is shown.
    return QString::asprintf("%.2f", ItemUnits(curve, m_pointValues[curve][std::size_t(chosen)]));
}

void COscillographCtrl::DrawCursor(QPainter& p, int x)
{
    p.save();
    p.setClipRect(m_layout.plot.ToQRect(), Qt::IntersectClip);
    p.setPen(Color(kLightColor));
    EdgeLine(p, x, m_layout.plot.top, x, m_layout.plot.bottom);
    p.restore();
}

// Writes each readout beside its curve's point and moves it aside when an earlier one stands at
// nearly the same height.
void COscillographCtrl::DrawCursorTexts(QPainter& p)
{
    const EdgeRect& r = m_layout.plot;
    p.save();
    p.setClipRect(r.ToQRect(), Qt::IntersectClip);
    p.setFont(m_smallFont);
    const QFontMetrics metrics(m_smallFont);
    int tops[kCurveCount];
    int drawn = 0;
    for (int c = 0; c < kCurveCount; ++c) {
        const QPoint at = m_cursorPoint[c];
        // A point outside the plot gets no text and no entry in tops, so it pushes no other
        // readout aside.
        if (!r.ContainsWithEdges(at))
            continue;
        const int tw = metrics.horizontalAdvance(m_cursorText[c]);
        const int th = metrics.height();
        EdgeRect box;
        // The text hangs below the point, or stands above it when the bottom edge is 14 pixels
        // away or less.
        box.top = at.y() + 14 < r.bottom ? at.y() : at.y() - th;
        box.bottom = box.top + th;
        if (at.x() + tw > r.right) {
            box.left = at.x() - tw;
            box.right = at.x();
        } else {
            box.left = at.x() + 1;
            box.right = at.x() + 1 + tw;
        }
        for (int k = 0; k < drawn && c > 0; ++k) {
            // Tops closer than the text height less 4 count as a collision. With a height of 12,
            // tops 100 and 106 collide, while 100 and 109 do not. The text then starts one text
            // width right of the point; the break keeps it to a single move.
            if (std::abs(box.top - tops[k]) < th - 4) {
                box.left = at.x() + tw;
                box.right = at.x() + 2 * tw;
                break;
            }
        }
        tops[drawn++] = box.top;
        p.setPen(Color(kCurveColor[c]));
        SingleLineText(p, box, Qt::AlignLeft, m_cursorText[c]);
    }
    p.restore();
}

void COscillographCtrl::DrawSpanButton(QPainter& p, int button, bool highlighted)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(SpanButton(button));
    path.closeSubpath();
    p.save();
    // Without antialiasing no edge pixel is blended, so drawing the button again in the other
    // colour covers exactly the same pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Color(highlighted ? kSpanButtonHoverColor : kSpanButtonColor));
    p.drawPath(path);
    p.restore();
}

void COscillographCtrl::DrawLegendNames(QPainter& p)
{
    p.setFont(m_labelFont);
    for (int c = 0; c < kCurveCount; ++c) {
        p.setPen(Color(kCurveColor[c]));
        SingleLineText(p, m_layout.nameBox[c], Qt::AlignRight, m_itemName[c]);
    }
}

void COscillographCtrl::DrawValuePanel(QPainter& p)
{
    p.setFont(m_labelFont);
    for (int c = 0; c < kCurveCount; ++c) {
        const EdgeRect& box = m_layout.valueBox[c];
        // The fill removes the previous number, which may have been longer than the new one.
        p.fillRect(box.ToQRect(), Color(kBlackColor));
        DrawSunkenEdge(p, box);
        p.setPen(Color(kCurveColor[c]));
        SingleLineText(p, {box.left + 3, box.top, box.right, box.bottom}, Qt::AlignLeft,
                       QString::asprintf("%.2f", m_currentValue[c]));
    }
}

// Right-aligns the texts 2 pixels left of the plot, the curves stacked upwards around each grid
// height. With top 0 and bottom 400 the first curve's baselines are 400, 310, 220, 130 and 37;
// text 1 of the four curves then stands at 310, 300, 290 and 280, on both sides of the quarter at
// 300.
void COscillographCtrl::DrawScaleTexts(QPainter& p)
{
    const EdgeRect& r = m_layout.plot;
    const int q = (r.bottom - r.top) / 4;
    // Baselines of texts 0 to 4 of the yellow curve; each later curve stands 10 pixels higher.
    const int baseline[kScaleTextCount] = {r.bottom, r.bottom - q + 10, r.top + 2 * q + 20, r.top + q + 30, r.top + 37};
    p.setFont(m_smallFont);
    const QFontMetrics metrics(m_smallFont);
    const int x = r.left - 2;
    for (int c = 0; c < kCurveCount; ++c) {
        p.setPen(Color(c == 0 ? kYellowScaleColor : kCurveColor[c]));
        for (int k = 0; k < kScaleTextCount; ++k) {
            const QString& text = m_scaleText[c][k];
            p.drawText(QPoint(x - metrics.horizontalAdvance(text), baseline[k] - 10 * c), text);
        }
    }
}

// While the recording fits the window, or sampling is off, the labels count up from
// m_axisStartClock at the left edge. Otherwise they count down from the right, so labels[0] is the
// rightmost one: use each label's x and align, not its index, to place it.
std::array<COscillographCtrl::AxisLabel, 5> COscillographCtrl::TimeAxisLabels()
{
    // Callers may come here without a paint before, so the layout is brought up to date before the
    // plot's edges are read.
    EnsureLayout();
    const EdgeRect& r = m_layout.plot;
    const int width = r.right - r.left;
    std::array<AxisLabel, 5> labels;
    if (!m_bSampling || !RecordingLongerThanWindow()) {
        labels[0] = {m_axisStartClock, r.left, Qt::AlignLeft};
        for (int k = 1; k <= 3; ++k)
            labels[std::size_t(k)] = {m_axisStartClock.Plus(qint64(k) * m_timeSpan), r.left + k * width / 4,
                                      Qt::AlignHCenter};
        labels[4] = {m_axisStartClock.Plus(WindowMs()), r.right, Qt::AlignRight};
        return labels;
    }
    // A recording longer than the window: the labels count back from the newest sample.
    const CFrameState* frame = FrameState();
    const double sinceStart = ((frame ? frame->m_lastSampleTime : m_startTick) - m_startTick) * 1000.0;
    // Sample times are in seconds, the clock in milliseconds. Without a frame the difference is 0,
    // and the clamp keeps the cast to qint64 in range.
    const double elapsedMs = std::isfinite(sinceStart) ? std::clamp(sinceStart, -1e15, 1e15) : 0.0;
    const SampleClock now = m_startClock.Plus(qint64(std::trunc(elapsedMs)));
    labels[0] = {now, r.right, Qt::AlignRight};
    for (int k = 1; k <= 3; ++k)
        labels[std::size_t(k)] = {now.Plus(-qint64(k) * m_timeSpan), r.right - k * width / 4, Qt::AlignHCenter};
    // Moves the stored start along with the window; the first branch reads it as its left time
    // when sampling is off.
    m_axisStartClock = now.Plus(-WindowMs());
    labels[4] = {m_axisStartClock, r.left, Qt::AlignLeft};
    return labels;
}

void COscillographCtrl::DrawTimeAxis(QPainter& p)
{
    p.setFont(m_smallFont);
    p.setPen(Color(kCurveColor[3]));
    const QFontMetrics metrics(m_smallFont);
    const int top = m_layout.plot.bottom + 2;
    for (const AxisLabel& label : TimeAxisLabels()) {
        const QString text = label.clock.Text();
        const int w = metrics.horizontalAdvance(text);
        // Turns the alignment into a left edge: a centred text 60 wide at x 200 starts at 170, a
        // right-aligned one at 140.
        const int left = label.align == Qt::AlignLeft ? label.x : label.align == Qt::AlignRight ? label.x - w : label.x - w / 2;
        p.drawText(QRect(left, top, w, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
}
