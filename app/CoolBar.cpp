/*
 * Gives a dock widget its own gripper band, with two raised strips and a button, in place of the
 * standard title bar. CCoolBar decides in UpdateGripper, on docking and floating changes, whether
 * the band exists and which way it runs. The orientation is kept only in the dock's vertical title
 * bar feature, which the band reads for its size, layout and painting. The band follows the mouse
 * to show the button flat, raised or pushed, and passes other mouse handling on to the dock.
 */
#include "CoolBar.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Raised 3-D rectangle: light top and left edges, dark bottom and right edges.
void Draw3dRect(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // The light lines stop one pixel short, so the top right and bottom left corners belong to the
    // dark edges.
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    painter.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    painter.setPen(bottomRight);
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// The gripper band with its close button, drawn in place of the dock's own title bar.
class CoolBarGripper : public QWidget {
public:
    explicit CoolBarGripper(QDockWidget* bar)
        : QWidget(bar)
        , m_bar(bar)
    {
        setObjectName(QStringLiteral("gripperBand"));
        // Without tracking, moves would arrive only with a button held, and the button would not
        // rise under a hovering mouse.
        setMouseTracking(true);
    }

    // True for a band along the left side of the bar, which UpdateGripper asks for when the bar is
    // docked at the top or bottom.
    bool Vertical() const { return m_bar->features() & QDockWidget::DockWidgetVerticalTitleBar; }

    QRect CloseButtonRect() const
    {
        const int size = CCoolBar::kCloseButtonSize;
        if (Vertical())
            return QRect(0, 1, size, size);
        return QRect(width() - size - 1, 0, size, size);
    }

    QSize sizeHint() const override
    {
        const int band = CCoolBar::kGripperBand + 2;
        // Only the thickness is fixed; the length of 0 leaves the dock free to stretch the band
        // along its side.
        return Vertical() ? QSize(band, 0) : QSize(0, band);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    bool m_pushed = false;
    bool m_raised = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor light = palette().color(QPalette::Light);
        const QColor shadow = palette().color(QPalette::Dark);
        const QRect button = CloseButtonRect();
        // The strip keeps three pixels clear of the button and ends or starts one pixel from the
        // band's edge. The second strip lies directly beside it, so together they cover pixels 4
        // to 9 across the band.
        QRect strip = Vertical() ? QRect(4, button.bottom() + 4, 3, height() - button.bottom() - 5)
                                 : QRect(1, 4, button.left() - 4, 3);
        Draw3dRect(painter, strip, light, shadow);
        strip.translate(Vertical() ? QPoint(3, 0) : QPoint(0, 3));
        Draw3dRect(painter, strip, light, shadow);

        // Swapping light and shadow makes the same rectangle look sunken.
        if (m_pushed)
            Draw3dRect(painter, button, shadow, light);
        else if (m_raised)
            Draw3dRect(painter, button, light, shadow);
        // The cross of the button, drawn 3 pixels in from its corner.
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1));
        const QPoint corner = button.topLeft() + QPoint(3, 3);
        // Each diagonal is drawn twice, one pixel apart, which makes the cross thicker: 7 pixels
        // wide and 6 high.
        for (int dx = 0; dx < 2; ++dx) {
            painter.drawLine(corner + QPoint(dx, 0), corner + QPoint(dx + 5, 5));
            painter.drawLine(corner + QPoint(dx + 5, 0), corner + QPoint(dx, 5));
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        TrackButton(event->position().toPoint(), event->buttons());
        // Ignored events travel on to the dock widget, which needs them to carry on a drag begun
        // on the band.
        event->ignore();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        TrackButton(event->position().toPoint(), event->buttons());
        // Outside the button the press drags or floats the bar as usual.
        if (!CloseButtonRect().contains(event->position().toPoint()))
            event->ignore();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The released button is no longer in buttons(), so a release over the button turns it
        // from pushed to raised.
        TrackButton(event->position().toPoint(), event->buttons());
        event->ignore();
    }

    // The point (-1, -1) lies outside the button, so both states are dropped.
    void leaveEvent(QEvent*) override { TrackButton(QPoint(-1, -1), Qt::NoButton); }

private:
    void TrackButton(const QPoint& pos, Qt::MouseButtons buttons)
    {
        const bool hit = CloseButtonRect().contains(pos);
        const bool pushed = hit && (buttons & Qt::LeftButton);
        const bool raised = hit && !(buttons & Qt::LeftButton);
        // Repaints only on a change, as tracking delivers a move for nearly every mouse step.
        // Pushed and raised exclude each other.
        if (pushed != m_pushed || raised != m_raised) {
            m_pushed = pushed;
            m_raised = raised;
            update();
        }
    }

    QDockWidget* m_bar;
};
} // namespace

CCoolBar::CCoolBar(QWidget* parent)
    : QDockWidget(parent)
{
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    connect(this, &QDockWidget::topLevelChanged, this, [this] { UpdateGripper(); });
    connect(this, &QDockWidget::dockLocationChanged, this, [this] { UpdateGripper(); });
}

bool CCoolBar::Create(const QString& title, QMainWindow* frame, const QSize& defaultSize, bool gripper, int id)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("projectBar%1").arg(id));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    // Set before docking, because addDockWidget can emit dockLocationChanged, and UpdateGripper
    // reads this flag.
    m_bGripper = gripper;
    frame->addDockWidget(Qt::LeftDockWidgetArea, this);
    // Works only on a bar already docked in the frame; of defaultSize just the width counts.
    frame->resizeDocks({this}, {defaultSize.width()}, Qt::Horizontal);
    UpdateGripper();
    return true;
}

void CCoolBar::UpdateGripper()
{
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    const Qt::DockWidgetArea area = main ? main->dockWidgetArea(this) : Qt::NoDockWidgetArea;
    const bool horizontal = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    QDockWidget::DockWidgetFeatures flags = features();
    flags.setFlag(QDockWidget::DockWidgetVerticalTitleBar, horizontal);
    // Must come before the band is measured or painted, since it takes its orientation from these
    // features.
    setFeatures(flags);
    if (!m_bGripper || isFloating()) {
        // The floating bar's own caption shows the title.
        if (QWidget* band = titleBarWidget()) {
            setTitleBarWidget(nullptr);
            // The dock does not delete a replaced title bar, and deletion waits because the call
            // may come from a drag the band itself is still handling.
            band->deleteLater();
        }
        return;
    }
    if (!titleBarWidget())
        setTitleBarWidget(new CoolBarGripper(this));
    // An existing band may have changed direction, which swaps the sides of its size hint.
    titleBarWidget()->updateGeometry();
    titleBarWidget()->update();
}

QWidget* CCoolBar::GripperBand() const
{
    return titleBarWidget();
}

bool CCoolBar::IsCloseButtonPushed() const
{
    // The cast relies on UpdateGripper being the one place that installs a title bar widget; a
    // floating bar or one without gripper has none and gives false.
    const auto* band = static_cast<const CoolBarGripper*>(titleBarWidget());
    return band && band->m_pushed;
}

bool CCoolBar::IsCloseButtonRaised() const
{
    const auto* band = static_cast<const CoolBarGripper*>(titleBarWidget());
    return band && band->m_raised;
}

QRect CCoolBar::CloseButtonRect() const
{
    const auto* band = static_cast<const CoolBarGripper*>(titleBarWidget());
    return band ? band->CloseButtonRect() : QRect();
}
