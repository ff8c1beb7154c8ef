#pragma once
// The graph plot: a control that samples up to four drive values every 100 ms (CGraphCurves)
// and draws them as curves over a grid, with the item names and values below, the scale texts
// at the left, the time labels under the plot, a pointer line with each curve's value at it, and
// two buttons that lengthen or shorten the time span. Everything is drawn into an off-screen
// picture first; the plot part of it is redrawn every 10 ms.
#include "GraphCurves.h"
#include "GraphLayout.h"

#include <QBasicTimer>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <array>
#include <vector>

class QPainter;

class COscillographCtrl : public QWidget, public CGraphCurves {
    Q_OBJECT
public:
    explicit COscillographCtrl(QWidget* parent = nullptr);
    ~COscillographCtrl() override;

    // Empties the store, starts the 100 ms sampling timer of that id and reads the start time.
    void StartSampling(int timerId);
    void StopSampling(int timerId);
    // Empties the store and the value boxes, and redraws.
    void ResetCurves();
    // Redraws the plot: grid, curves, pointer line and readouts.
    void Redraw();
    // Shows the four values in the value boxes.
    void UpdateValuePanel(const double values[kCurveCount]);
    // Window timers by id: 1 samples, 2 redraws.
    void SetTimer(int id, int periodMs);
    void KillTimer(int id);
    bool TimerActive(int id) const;
    // The timers' work; tests call it for a tick.
    void OnTimer(int id);

    // Repaints that part, or the whole control, in full at the next paint.
    void InvalidateRect(const QRect& rect);
    void InvalidateAll();

    const GraphLayout& Layout();
    int HoverButton() const { return m_hoverButton; }
    QPoint Cursor() const { return m_cursor; }
    const QString& CursorText(int curve) const { return m_cursorText[curve]; }
    QPoint CursorPoint(int curve) const { return m_cursorPoint[curve]; }
    // The five time labels under the plot, at the x they are aligned to (left, centre or right).
    struct AxisLabel {
        SampleClock clock;
        int x = 0;
        int align = Qt::AlignLeft;
    };
    std::array<AxisLabel, 5> TimeAxisLabels();
    // The off-screen picture of the whole control, painted up to date.
    QImage Picture();

signals:
    // The right button was pressed; the owner opens its menu.
    void RightButtonPressed();
    // A key was pressed while the plot had the focus.
    void KeyPressed(int key);

protected:
    void KillSampleTimer() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ComputeLayout();
    // Lays the control out anew and repaints it in full when its size changed; false while it
    // has no area.
    bool EnsureLayout();
    // Paints what is pending into the off-screen picture.
    void PaintPending();
    void FullPaint(QPainter& p);
    void DrawFrame(QPainter& p);
    void DrawPlotGrid(QPainter& p);
    void DrawPlot(QPainter& p);
    void DrawCurve(QPainter& p, int curve);
    void DrawCursor(QPainter& p, int x);
    QString CursorValueText(int curve);
    void DrawCursorTexts(QPainter& p);
    void DrawSpanButton(QPainter& p, int button, bool highlighted);
    void DrawLegendNames(QPainter& p);
    void DrawValuePanel(QPainter& p);
    void DrawScaleTexts(QPainter& p);
    void DrawTimeAxis(QPainter& p);
    // Draws the span button into the picture and shows it at once.
    void ShowSpanButton(int button, bool highlighted);
    const QPolygon& SpanButton(int button) const;

    std::vector<QPoint> m_curvePoints[kCurveCount];
    std::vector<double> m_pointValues[kCurveCount];   // the scaled value of each point
    QPoint m_cursor;
    GraphLayout m_layout;
    QFont m_labelFont;
    QFont m_smallFont;
    QFont m_valueFont;
    int m_hoverButton = -1;
    QString m_valueLabel;
    QString m_degreeLabel;
    QString m_noDisplayName;
    QPoint m_cursorPoint[kCurveCount];
    QString m_cursorText[kCurveCount];

    QImage m_picture;
    QRegion m_pending;    // parts of the picture to paint in full
    QBasicTimer m_sampleTimer;
    QBasicTimer m_redrawTimer;
};
