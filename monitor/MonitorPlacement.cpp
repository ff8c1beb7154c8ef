/*
 * Moves a window so that it stands directly against the right side of its opener's frame.
 */
#include "MonitorPlacement.h"

#include <QWidget>

void PlaceBeside(QWidget* window, const QWidget* opener)
{
    const QRect edge = opener->frameGeometry();
    // QRect::right() is left + width - 1: a frame at 100 and 300 wide gives 399 + 1 = 400.
    window->move(edge.right() + 1, edge.top());
}
