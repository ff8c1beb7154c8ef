// The graph plot drawn offscreen at 600 x 400 over a fixture store: layout, colours, grid, curves,
// pointer readout, span buttons and time labels.
#include "FrameState.h"
#include "GraphFakes.h"
#include "MessageRecorder.h"
#include "TestEnv.h"
#include "graph/GraphColors.h"
#include "graph/OscillographCtrl.h"

#include <QApplication>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {
bool Near(QRgb a, QRgb b, int tolerance = 60)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Pixels of about that colour within the rectangle.
int CountNear(const QImage& image, const QRect& area, QRgb color, int tolerance = 60)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Near(image.pixel(x, y), color, tolerance);
    return count;
}

QString Labels(COscillographCtrl& plot)
{
    QStringList texts;
    for (const auto& label : plot.TimeAxisLabels())
        texts << QStringLiteral("%1@%2").arg(label.clock.Text()).arg(label.x);
    return texts.join(QLatin1Char(' '));
}
} // namespace

class TestOscillograph : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(LoadTestResources()); }
    void init();
    void cleanup();
    void layoutAtSixHundredByFourHundred();
    void frameAndGridColours();
    void curvesInTheirColoursPulledOffTheEdges();
    void pointerLineAndReadout();
    void spanButtonsAndTheirHover();
    void timeLabelsCountForwardThenBack();
    void namesValuesAndScaleTexts();
    void frozenTicksDoNothing();

private:
    // Curve c holds samples every 100 ms over 60 s at one scaled value.
    void Fill(int curve, double scaled, int count = 601);

    CFrameState m_frame;
    FakeGraphClock m_clock;
    FakeMonitorLink m_link;
    std::unique_ptr<COscillographCtrl> m_plot;
};

void TestOscillograph::init()
{
    SetFrameState(&m_frame);
    m_plot = std::make_unique<COscillographCtrl>();
    m_plot->SetClock(&m_clock);
    m_plot->SetTransaction(m_link.Transaction());
    m_plot->resize(600, 400);
    m_plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_plot.get()));
    const char* names[4] = {"Output Frequency", "Output Current", "DC Voltage", "AVI Input"};
    for (int c = 0; c < 4; ++c) {
        m_plot->m_itemName[c] = QString::fromLatin1(names[c]);
        m_plot->m_maxText[c] = QStringLiteral("10.00");
        m_plot->m_minText[c] = QStringLiteral("0.00");
    }
    m_plot->ApplyAllCurveSettings();
    m_plot->m_axisStartClock = m_plot->m_startClock = SampleClock{0, 0, 0, 10};
    m_plot->InvalidateAll();
}

void TestOscillograph::cleanup()
{
    m_plot.reset();
    SetFrameState(nullptr);
}

void TestOscillograph::Fill(int curve, double scaled, int count)
{
    for (int i = 0; i < count; ++i) {
        m_plot->m_curveTimes[curve].push_back(i * 0.1);
        m_plot->m_curveValues[curve].push_back(scaled);
    }
}

void TestOscillograph::layoutAtSixHundredByFourHundred()
{
    const GraphLayout& l = m_plot->Layout();
    QCOMPARE(QRect(l.plot.left, l.plot.top, l.plot.right, l.plot.bottom), QRect(53, 7, 576, 315));
    QCOMPARE(QRect(l.inner.left, l.inner.top, l.inner.right, l.inner.bottom), QRect(3, 2, 596, 340));
    QCOMPARE(QRect(l.panel.left, l.panel.top, l.panel.right, l.panel.bottom), QRect(3, 345, 596, 396));
    QCOMPARE(l.spanUp, QPolygon({QPoint(594, 327), QPoint(588, 321), QPoint(588, 333)}));
    QCOMPARE(l.spanDown, QPolygon({QPoint(579, 327), QPoint(585, 321), QPoint(585, 333)}));
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(l.nameBox[c].right, l.valueBox[c].left - 10);
        QVERIFY(l.valueBox[c].right > l.valueBox[c].left);
    }
    QCOMPARE(l.valueBox[2].top, l.valueBox[0].top + 26);
    QCOMPARE(l.valueBox[1].top, l.valueBox[0].top);
}

void TestOscillograph::frameAndGridColours()
{
    const QImage image = m_plot->Picture();
    QCOMPARE(image.pixel(1, 1), kBackColor);
    QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 0x33));
    QCOMPARE(image.pixel(20, 330), qRgb(0x22, 0x22, 0x44));
    // The framed area stands raised, the plot sunken.
    QCOMPARE(image.pixel(3, 100), kLightColor);
    QCOMPARE(image.pixel(100, 2), kLightColor);
    QCOMPARE(image.pixel(595, 100), kShadowColor);
    QCOMPARE(image.pixel(100, 339), kShadowColor);
    QCOMPARE(image.pixel(53, 100), kShadowColor);
    QCOMPARE(image.pixel(100, 7), kShadowColor);
    QCOMPARE(image.pixel(575, 100), kLightColor);
    QCOMPARE(image.pixel(100, 314), kLightColor);
    QCOMPARE(image.pixel(60, 20), kBlackColor);
    // Four rows and four columns; the lines on the edges fall outside the clipping.
    for (int y : {84, 161, 238})
        QCOMPARE(image.pixel(100, y), kGridColor);
    for (int x : {183, 314, 445})
        QCOMPARE(image.pixel(x, 50), kGridColor);
    QCOMPARE(image.pixel(100, 312), kBlackColor);
    QCOMPARE(image.pixel(100, 85), kBlackColor);
    QCOMPARE(image.pixel(184, 50), kBlackColor);
    QCOMPARE(image.pixel(183, 8), kShadowColor == image.pixel(183, 8) ? kShadowColor : kBlackColor);
}

void TestOscillograph::curvesInTheirColoursPulledOffTheEdges()
{
    Fill(0, 600.0);    // y = 315 - 0.6 * 308 = 130
    Fill(1, 1000.0);   // the top edge: drawn 3 pixels below it
    Fill(2, 0.0);      // the bottom edge: drawn 3 pixels above it
    Fill(3, 5000.0);   // far above: clipped
    m_plot->m_curveValues[3][10] = std::numeric_limits<double>::quiet_NaN();
    m_plot->m_curveValues[3][11] = std::numeric_limits<double>::infinity();
    m_plot->m_curveTimes[3][12] = -std::numeric_limits<double>::infinity();
    m_plot->InvalidateAll();
    const QImage image = m_plot->Picture();
    QCOMPARE(image.pixel(300, 130), kCurveColor[0]);
    QCOMPARE(image.pixel(300, 10), kCurveColor[1]);
    QCOMPARE(image.pixel(300, 312), kCurveColor[2]);
    QCOMPARE(kCurveColor[0], qRgb(255, 230, 40));
    QCOMPARE(kCurveColor[2], qRgb(255, 0, 0));
    QCOMPARE(kCurveColor[3], qRgb(0, 255, 255));
    QCOMPARE(CountNear(image, QRect(56, 10, 516, 302), kCurveColor[3], 0), 0);
    QCOMPARE(image.pixel(300, 9), kBlackColor);
    // The oldest sample stands at the plot's left edge; a window's worth reaches its right edge.
    QCOMPARE(image.pixel(55, 130), kCurveColor[0]);
    QCOMPARE(image.pixel(573, 130), kCurveColor[0]);

    // A "No display" curve is not drawn.
    m_plot->m_itemName[0] = QStringLiteral("No display");
    m_plot->Redraw();
    QCOMPARE(m_plot->Picture().pixel(300, 130), kBlackColor);
}

void TestOscillograph::pointerLineAndReadout()
{
    Fill(0, 600.0);
    for (int i = 0; i < 601; ++i) {
        m_plot->m_curveTimes[2].push_back(i * 0.1);
        m_plot->m_curveValues[2].push_back(500.0 + 300.0 * std::sin(i / 30.0));
    }
    m_plot->m_curveTimes[1] = {0.0, 30.0};
    m_plot->m_curveValues[1] = {200.0, 400.0};
    QTest::mouseMove(m_plot.get(), QPoint(200, 200));
    QCOMPARE(m_plot->Cursor(), QPoint(200, 200));
    m_plot->Redraw();
    QImage image = m_plot->Picture();
    if (qEnvironmentVariableIsSet("K740_SHOT_DIR"))
        image.save(qEnvironmentVariable("K740_SHOT_DIR") + QStringLiteral("/plot-pointer.png"));
    QCOMPARE(image.pixel(200, 50), kLightColor);
    QCOMPARE(m_plot->CursorText(0), QStringLiteral("6.00"));
    QCOMPARE(m_plot->CursorPoint(0).y(), 130);
    QVERIFY(std::abs(m_plot->CursorPoint(0).x() - 200) <= 1);
    QVERIFY(CountNear(image, QRect(201, 130, 60, 18), kCurveColor[0]) > 0);
    // Left of the newer of two points and nearer to it: the newer one, the readout at its height.
    QCOMPARE(m_plot->CursorText(1), QStringLiteral("4.00"));
    QCOMPARE(m_plot->CursorPoint(1), QPoint(314, 191));

    // On the x of the newest point there is no readout; outside the plot the pointer stays.
    QTest::mouseMove(m_plot.get(), QPoint(314, 200));
    m_plot->Redraw();
    QCOMPARE(m_plot->CursorText(1), QString());
    QTest::mouseMove(m_plot.get(), QPoint(20, 360));
    QCOMPARE(m_plot->Cursor(), QPoint(314, 200));
    // Halfway between two points: the newer one.
    m_plot->m_curveTimes[1] = {0.0, 30.0, 60.0};
    m_plot->m_curveValues[1] = {200.0, 400.0, 800.0};
    QTest::mouseMove(m_plot.get(), QPoint(445, 200));
    m_plot->Redraw();
    QCOMPARE(m_plot->CursorText(1), QStringLiteral("8.00"));
}

void TestOscillograph::spanButtonsAndTheirHover()
{
    const QPoint up(590, 327);
    const QPoint down(582, 327);
    QImage image = m_plot->Picture();
    QCOMPARE(image.pixel(up), kSpanButtonColor);
    QCOMPARE(image.pixel(down), kSpanButtonColor);
    QCOMPARE(image.pixel(596 - 1, 327) == kSpanButtonColor, false);

    QTest::mouseMove(m_plot.get(), up);
    QCOMPARE(m_plot->HoverButton(), 0);
    QCOMPARE(m_plot->Picture().pixel(up), qRgb(0, 255, 0));
    QTest::mouseMove(m_plot.get(), down);
    QCOMPARE(m_plot->HoverButton(), 1);
    image = m_plot->Picture();
    QCOMPARE(image.pixel(up), kSpanButtonColor);
    QCOMPARE(image.pixel(down), qRgb(0, 255, 0));
    QTest::mouseMove(m_plot.get(), QPoint(400, 380));
    QCOMPARE(m_plot->HoverButton(), -1);
    QCOMPARE(m_plot->Picture().pixel(down), kSpanButtonColor);

    QTest::mouseClick(m_plot.get(), Qt::LeftButton, {}, up);
    QCOMPARE(m_plot->m_timeSpan, 16000);
    // A full paint shows both buttons silver, also the one under the mouse.
    QCOMPARE(m_plot->Picture().pixel(up), kSpanButtonColor);
    m_plot->m_timeSpan = 1500;
    QTest::mouseClick(m_plot.get(), Qt::LeftButton, {}, down);
    QCOMPARE(m_plot->m_timeSpan, 1000);
    QTest::mouseClick(m_plot.get(), Qt::LeftButton, {}, down);
    QCOMPARE(m_plot->m_timeSpan, 1000);
}

void TestOscillograph::timeLabelsCountForwardThenBack()
{
    QCOMPARE(Labels(*m_plot), QStringLiteral("10:00:00.000@53 10:00:15.000@183 10:00:30.000@314 10:00:45.000@445 "
                                             "10:01:00.000@576"));
    const QImage image = m_plot->Picture();
    const QRgb labelColor = kCurveColor[3];
    QVERIFY(CountNear(image, QRect(53, 317, 40, 14), labelColor) > 0);
    QVERIFY(CountNear(image, QRect(536, 317, 40, 14), labelColor) > 0);
    QCOMPARE(CountNear(image, QRect(30, 317, 20, 14), labelColor, 30), 0);

    // Sampling, and the recording is longer than the window: back from the newest sample.
    m_plot->m_bSampling = true;
    for (auto& times : m_frame.m_graphTimes)
        times = {0.0, 75.0};
    m_frame.m_lastSampleTime = 75.0;
    m_plot->m_startTick = 0.0;
    QCOMPARE(Labels(*m_plot), QStringLiteral("10:01:15.000@576 10:01:00.000@446 10:00:45.000@315 10:00:30.000@184 "
                                             "10:00:15.000@53"));
    QCOMPARE(m_plot->m_axisStartClock.Text(), QStringLiteral("10:00:15.000"));
    // A window of exactly four spans still counts forward.
    for (auto& times : m_frame.m_graphTimes)
        times = {15.0, 75.0};
    QCOMPARE(Labels(*m_plot).left(16), QStringLiteral("10:00:15.000@53 "));

    // Back over midnight.
    for (auto& times : m_frame.m_graphTimes)
        times = {0.0, 75.0};
    m_plot->m_startClock = SampleClock{0, 55, 58, 23};
    QCOMPARE(Labels(*m_plot), QStringLiteral("00:00:10.000@576 23:59:55.000@446 23:59:40.000@315 23:59:25.000@184 "
                                             "23:59:10.000@53"));
    // After a stop the labels stay those of the last window.
    m_plot->m_bSampling = false;
    QCOMPARE(Labels(*m_plot).left(16), QStringLiteral("23:59:10.000@53 "));
}

void TestOscillograph::namesValuesAndScaleTexts()
{
    const double values[4] = {12.5, 3.0, 311.0, 0.25};
    m_plot->UpdateValuePanel(values);
    const QImage image = m_plot->Picture();
    if (qEnvironmentVariableIsSet("K740_SHOT_DIR"))
        image.save(qEnvironmentVariable("K740_SHOT_DIR") + QStringLiteral("/plot-names.png"));
    const GraphLayout& l = m_plot->Layout();
    for (int c = 0; c < 4; ++c) {
        QVERIFY2(CountNear(image, l.valueBox[c].ToQRect().adjusted(2, 2, -2, -2), kCurveColor[c]) > 0,
                 qPrintable(QString::number(c)));
        QCOMPARE(image.pixel(l.valueBox[c].right - 4, l.valueBox[c].top + 3), kBlackColor);
        QVERIFY2(CountNear(image, l.nameBox[c].ToQRect(), kCurveColor[c]) > 0,
                 qPrintable(QStringLiteral("%1: %2 %3 %4 %5").arg(c).arg(l.nameBox[c].left).arg(l.nameBox[c].top).arg(l.nameBox[c].right).arg(l.nameBox[c].bottom)));
    }
    // The yellow curve's scale texts alone are pure yellow; each stands at its grid line.
    QVERIFY(CountNear(image, QRect(0, 300, 51, 16), kYellowScaleColor, 40) > 0);
    QVERIFY(CountNear(image, QRect(0, 8, 51, 30), kYellowScaleColor, 40) > 0);
    QVERIFY(CountNear(image, QRect(0, 270, 51, 16), kCurveColor[3], 40) > 0);
    // Stacked 10 pixels apart, the yellow minimum's text keeps clear of the green one, whose
    // baseline is 305: no yellow up to that row.
    QCOMPARE(CountNear(image, QRect(0, 290, 51, 16), kYellowScaleColor, 60), 0);
    QCOMPARE(m_plot->m_scaleText[0][2], QStringLiteral("5.00"));
}

void TestOscillograph::frozenTicksDoNothing()
{
    MessageRecorder messages;
    m_plot->StartSampling(CGraphCurves::kSampleTimerId);
    QVERIFY(m_plot->TimerActive(CGraphCurves::kSampleTimerId));
    m_plot->OnTimer(1);
    QCOMPARE(m_link.m_requests.size(), std::size_t(1));
    m_plot->m_bFrozen = true;
    m_plot->OnTimer(1);
    m_plot->OnTimer(2);
    QCOMPARE(m_link.m_requests.size(), std::size_t(1));
    m_plot->m_bFrozen = false;
    m_link.m_result = 2;   // a time-out stops the sampling timer
    m_plot->OnTimer(1);
    QVERIFY(!m_plot->TimerActive(CGraphCurves::kSampleTimerId));
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("TimeOut!")});
}

QTEST_MAIN(TestOscillograph)
#include "tst_oscillograph.moc"
