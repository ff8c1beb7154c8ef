/*
 * Draws one-pixel lines and two-colour rectangle edges for the plot. The edges are built from
 * lines that leave out their last point, so four of them close a rectangle without drawing a
 * corner twice.
 */
#include "GraphEdges.h"

void EdgeLine(QPainter& p, int x1, int y1, int x2, int y2)
{
    // QPainter::drawLine with integer points includes both ends, so the end is pulled back by one:
    // 0 to 10 paints pixels 0 to 9, and 10 to 0 paints 10 to 1.
    if (x1 == x2)
        p.drawLine(x1, y1, x2, y2 + (y2 > y1 ? -1 : 1));
    else
        p.drawLine(x1, y1, x2 + (x2 > x1 ? -1 : 1), y2);
}

void DrawEdge3d(QPainter& p, const EdgeRect& r, QRgb topLeft, QRgb bottomRight)
{
    p.setPen(QColor(topLeft));
    // Each line starts on the corner that the one before left out. The top right and bottom right
    // corners get the second colour, the two left ones the first.
    EdgeLine(p, r.left, r.bottom - 1, r.left, r.top);
    EdgeLine(p, r.left, r.top, r.right - 1, r.top);
    p.setPen(QColor(bottomRight));
    EdgeLine(p, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    EdgeLine(p, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
}

void DrawSunkenEdge(QPainter& p, const EdgeRect& r)
{
    DrawEdge3d(p, r, qRgb(160, 160, 160), qRgb(255, 255, 255));
    DrawEdge3d(p, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, qRgb(105, 105, 105), qRgb(227, 227, 227));
}
