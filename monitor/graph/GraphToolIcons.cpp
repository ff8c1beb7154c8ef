/*
 * Draws the toolbar pictures with QPainter and hands them out as icons. GraphToolIcon is the way
 * in: the first request for a tool draws its picture, and later ones get the stored icon. As the
 * pictures are pixmaps, the application object must exist before the first call, and calls belong
 * on the GUI thread.
 */
#include "GraphToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr int kSize = 20;

// A line with an open head at its end. The head's two strokes start 4 pixels back along the line
// and 3 pixels to either side.
void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // The unit vector along the line. The lower bound of 1 keeps a line of no length from dividing
    // by zero. From (8, 12) to (17, 3) it is about (0.71, -0.71), and the head starts near (16.3,
    // 8.0) and (12.0, 3.7).
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    p.drawPolyline(QPolygonF({to - 4 * d + 3 * n, to, to - 4 * d - 3 * n}));
}

QIcon DrawIcon(GraphTool tool)
{
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content; the transparent fill lets the toolbar show through
    // around the shape.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    // The default for every shape. Start and Pause switch the pen off to get plain filled shapes;
    // Export and Import change its colour only after their box is drawn.
    p.setPen(QPen(ink, 1.6));
    switch (tool) {
    case GraphTool::Start:
        p.setBrush(QColor(30, 160, 60));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(17, 10), QPointF(5, 17)}));
        break;
    case GraphTool::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 60, 40));
        p.drawRect(QRectF(5, 4, 4, 12));
        p.drawRect(QRectF(11, 4, 4, 12));
        break;
    case GraphTool::Save:
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(3, 3, 14, 14), 1.5, 1.5);
        // The white parts must follow the body, which would cover them otherwise.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 8, 5));
        p.drawRect(QRectF(6, 11, 8, 6));
        break;
    case GraphTool::Set:
        p.drawLine(QPointF(3, 6), QPointF(17, 6));
        p.drawLine(QPointF(3, 14), QPointF(17, 14));
        p.setBrush(QColor(230, 200, 40));
        p.drawEllipse(QPointF(7, 6), 2.5, 2.5);
        p.setBrush(QColor(60, 170, 230));
        p.drawEllipse(QPointF(13, 14), 2.5, 2.5);
        break;
    case GraphTool::DimTime:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.drawLine(QPointF(10, 10), QPointF(10, 5.5));
        p.drawLine(QPointF(10, 10), QPointF(13.5, 11.5));
        break;
    case GraphTool::Export:
        p.drawRect(QRectF(3, 9, 9, 8));
        p.setPen(QPen(QColor(30, 140, 60), 1.8));
        Arrow(p, QPointF(8, 12), QPointF(17, 3));
        break;
    case GraphTool::Import:
        p.drawRect(QRectF(3, 9, 9, 8));
        p.setPen(QPen(QColor(40, 90, 200), 1.8));
        // The same two points as for Export in reverse order, so the arrow runs into the box.
        Arrow(p, QPointF(17, 3), QPointF(8, 12));
        break;
    }
    return QIcon(pixmap);
}
} // namespace

QIcon GraphToolIcon(GraphTool tool)
{
    // Drawn once for the program: a new icon at every opening of the graph watch would put its
    // pixmaps into the pixmap cache again under keys of their own, and the cache keeps them.
    static std::map<GraphTool, QIcon> drawn;
    auto found = drawn.find(tool);
    // DrawIcon runs only on a miss. QIcon shares its data, so returning a copy is cheap.
    if (found == drawn.end())
        found = drawn.emplace(tool, DrawIcon(tool)).first;
    return found->second;
}
