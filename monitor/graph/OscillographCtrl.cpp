/*
 * Keeps the whole control in an off-screen picture and shows it by copying. Drawing reaches the
 * picture in two ways: invalidated areas gather in m_pending and are painted at the next paint
 * event or Picture() call, while the plot, the value boxes and the span triangles are drawn at
 * once and then only copied to the screen. Both ways go through EnsureLayout, which keeps picture
 * and layout at the widget's size. The sample and redraw timers drive the drawing, and the mouse
 * changes the time span.
 */
#include "OscillographCtrl.h"

#include "DisplayItems.h"
#include "GraphFonts.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <limits>

namespace {
constexpr int kSpanStepMs = 1000;
constexpr int kShortestSpanMs = 1000;
// A quarter of the int range: 4 x 536870911 is 2147483644, which still fits.
constexpr int kLongestSpanMs = std::numeric_limits<int>::max() / 4;
} // namespace

COscillographCtrl::COscillographCtrl(QWidget* parent)
    : QWidget(parent)
    // 12 points are 16 pixels at 96 dots per inch. Arial has no thin face: asked for weight 100
    // it shows its regular one, and so does the stand-in.
    , m_labelFont(FixedSysFont())
    , m_smallFont(CellHeightFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 15, QFont::SansSerif))
    , m_valueFont(MakeGraphFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, 16, QFont::Serif))
    , m_valueLabel(LoadString(IDS_VALUE_LABEL_TEXT))
    , m_degreeLabel(LoadString(IDS_DEGREE_LABEL_TEXT))
    , m_noDisplayName(DisplayItemName(kNoDisplayItem))
{
    // paintEvent fills every pixel from the picture, so Qt need not erase the background first,
    // which avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held and the triangles would not light
    // up under the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Measures with the fonts and labels set above, so it can't come before them.
    ComputeLayout();
}

COscillographCtrl::~COscillographCtrl() = default;

// Clears the last recording before the new start times are taken and the timer is armed. Calling
// it while the timer runs begins a new recording.
void COscillographCtrl::StartSampling(int timerId)
{
    ResetCurves();
    m_axisStartClock = m_startClock = Clock().LocalTime();
    m_startTick = Clock().TickSeconds();
    SetTimer(timerId, kSamplePeriodMs);
    m_bFirstSample = true;
    m_bSampling = true;
}

// The stored curves and the picture stay, so the last recording can still be seen.
void COscillographCtrl::StopSampling(int timerId)
{
    KillTimer(timerId);
    m_bFirstSample = false;
    m_bSampling = false;
}

void COscillographCtrl::ResetCurves()
{
    ClearStore();
    Redraw();
    const double zeros[kCurveCount] = {0.0, 0.0, 0.0, 0.0};
    UpdateValuePanel(zeros);
}

// Stops the timer alone: unlike StopSampling, it leaves m_bSampling and m_bFirstSample as they
// are.
void COscillographCtrl::KillSampleTimer()
{
    KillTimer(kSampleTimerId);
}

void COscillographCtrl::SetTimer(int id, int periodMs)
{
    if (id == kSampleTimerId)
        m_sampleTimer.start(periodMs, this);
    else if (id == kRedrawTimerId)
        m_redrawTimer.start(periodMs, this);
}

void COscillographCtrl::KillTimer(int id)
{
    if (id == kSampleTimerId)
        m_sampleTimer.stop();
    else if (id == kRedrawTimerId)
        m_redrawTimer.stop();
}

bool COscillographCtrl::TimerActive(int id) const
{
    return id == kSampleTimerId ? m_sampleTimer.isActive() : id == kRedrawTimerId && m_redrawTimer.isActive();
}

// Qt gives each timer an id at its start; these are turned back into the control's own ids, which
// OnTimer expects.
void COscillographCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_sampleTimer.timerId())
        OnTimer(kSampleTimerId);
    else if (event->timerId() == m_redrawTimer.timerId())
        OnTimer(kRedrawTimerId);
    else
        QWidget::timerEvent(event);
}

void COscillographCtrl::OnTimer(int id)
{
    // While frozen, the timers go on but their ticks neither sample nor redraw.
    if (m_bFrozen)
        return;
    if (id == kSampleTimerId) {
        double values[kCurveCount];
        if (!TakeSample(values))
            return;
        // Redraw updates only the plot's rectangle. The time labels lie below it, so once the
        // recording outgrows the window their band is invalidated separately.
        if (RecordingLongerThanWindow())
            InvalidateRect(m_layout.TimeLabelBand().ToQRect());
        UpdateValuePanel(values);
        Redraw();
    } else if (id == kRedrawTimerId) {
        Redraw();
    }
}

void COscillographCtrl::ComputeLayout()
{
    const QFontMetrics value(m_valueFont);
    LayoutTextSizes texts;
    texts.valueWidth = value.horizontalAdvance(m_valueLabel);
    texts.valueHeight = value.height();
    texts.degreeWidth = value.horizontalAdvance(m_degreeLabel);
    const QFontMetrics label(m_labelFont);
    int nameWidth = 0;
    // The widest name of all the display items sets the room, so choosing another item for a curve
    // needs no new layout.
    for (int item = 0; item < kDisplayItemCount; ++item)
        nameWidth = std::max(nameWidth, label.horizontalAdvance(DisplayItemName(item)));
    m_layout = GraphLayout::Compute(width(), height(), texts, nameWidth);
}

void COscillographCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureLayout();
}

bool COscillographCtrl::EnsureLayout()
{
    // A new picture has undefined pixels, so all of it is marked for painting. An empty widget
    // gives a null picture and the result false, on which callers must not draw.
    if (m_picture.size() != size()) {
        ComputeLayout();
        m_picture = QImage(size(), QImage::Format_RGB32);
        InvalidateAll();
    }
    return !m_picture.isNull();
}

const GraphLayout& COscillographCtrl::Layout()
{
    EnsureLayout();
    return m_layout;
}

void COscillographCtrl::InvalidateRect(const QRect& rect)
{
    // Both marks are needed: m_pending has the picture repainted, update() has the screen copy it.
    // With update() alone the old picture would be shown again.
    m_pending += rect;
    update(rect);
}

void COscillographCtrl::InvalidateAll()
{
    InvalidateRect(rect());
}

void COscillographCtrl::PaintPending()
{
    // EnsureLayout must come first, as a change of size adds to m_pending.
    if (!EnsureLayout() || m_pending.isEmpty())
        return;
    QPainter p(&m_picture);
    p.setClipRegion(m_pending);
    FullPaint(p);
    m_pending = QRegion();
}

void COscillographCtrl::paintEvent(QPaintEvent* event)
{
    PaintPending();
    QPainter p(this);
    p.drawImage(event->rect(), m_picture, event->rect());
}

QImage COscillographCtrl::Picture()
{
    // Brings the picture up to date first, so a caller gets invalidated areas too without waiting
    // for a paint event.
    PaintPending();
    return m_picture;
}

void COscillographCtrl::Redraw()
{
    if (!EnsureLayout())
        return;
    {
        // The inner block ends this painter before the update, so the picture has one painter at a
        // time.
        QPainter p(&m_picture);
        DrawPlot(p);
    }
    update(m_layout.plot.ToQRect());
}

void COscillographCtrl::UpdateValuePanel(const double values[kCurveCount])
{
    // Kept before the layout check, so that the values are there for a later paint even when there
    // is no picture yet.
    std::copy(values, values + kCurveCount, m_currentValue);
    if (!EnsureLayout())
        return;
    {
        QPainter p(&m_picture);
        DrawValuePanel(p);
    }
    for (const EdgeRect& box : m_layout.valueBox)
        update(box.ToQRect());
}

const QPolygon& COscillographCtrl::SpanButton(int button) const
{
    return button == 0 ? m_layout.spanUp : m_layout.spanDown;
}

void COscillographCtrl::ShowSpanButton(int button, bool highlighted)
{
    if (!EnsureLayout())
        return;
    {
        QPainter p(&m_picture);
        DrawSpanButton(p, button, highlighted);
    }
    update(SpanButton(button).boundingRect());
}

void COscillographCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    EnsureLayout();
    int over = -1;
    for (int button = 0; button < 2 && over < 0; ++button)
        if (QRegion(SpanButton(button), Qt::OddEvenFill).contains(at))
            over = button;
    // Triangles are redrawn only when the mouse enters or leaves one, not at every move. The old
    // one is reset before the new one lights up.
    if (over != m_hoverButton) {
        if (m_hoverButton >= 0)
            ShowSpanButton(m_hoverButton, false);
        if (over >= 0)
            ShowSpanButton(over, true);
        m_hoverButton = over;
    }
    // Outside the plot m_cursor keeps its last position inside it.
    if (m_layout.plot.Contains(at))
        m_cursor = at;
    QWidget::mouseMoveEvent(event);
}

void COscillographCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    EnsureLayout();
    if (event->button() == Qt::RightButton) {
        emit RightButtonPressed();
        // The right press ends here and isn't passed to the base class.
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (QRegion(m_layout.spanUp, Qt::OddEvenFill).contains(at)) {
            // The window, four spans, stays within int milliseconds.
            if (m_timeSpan <= kLongestSpanMs - kSpanStepMs)
                m_timeSpan += kSpanStepMs;
            InvalidateAll();
        } else if (QRegion(m_layout.spanDown, Qt::OddEvenFill).contains(at)) {
            // Stops at the shortest span: 2000 becomes 1000, and 1000 stays 1000.
            m_timeSpan = std::max(kShortestSpanMs, m_timeSpan - kSpanStepMs);
            InvalidateAll();
        }
    }
    QWidget::mousePressEvent(event);
}

void COscillographCtrl::keyPressEvent(QKeyEvent* event)
{
    // Listeners hear of the key first. The base class then ignores the event, so Qt offers it to
    // the parent widget as well.
    emit KeyPressed(event->key());
    QWidget::keyPressEvent(event);
}
