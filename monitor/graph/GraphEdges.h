#pragma once
// Edges and lines of the graph's drawing, as the plot draws them.
#include "GraphLayout.h"

#include <QPainter>

// A one-pixel line from the first point up to, not including, the last (horizontal or vertical).
void EdgeLine(QPainter& p, int x1, int y1, int x2, int y2);
// Left and top edges in one colour, right and bottom edges in the other, inside the rectangle.
void DrawEdge3d(QPainter& p, const EdgeRect& r, QRgb topLeft, QRgb bottomRight);
// A sunken edge two pixels deep on every side.
void DrawSunkenEdge(QPainter& p, const EdgeRect& r);
