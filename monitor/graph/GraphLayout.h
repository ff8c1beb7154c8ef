#pragma once
// Where the parts of the graph plot lie in a client area of w x h pixels. Rectangles keep their
// right and bottom edges outside, as the plot's arithmetic counts them.
#include <QPolygon>
#include <QRect>

struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    // Left and top inclusive, right and bottom exclusive.
    bool Contains(QPoint p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
    // Every edge included.
    bool ContainsWithEdges(QPoint p) const
    {
        return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    }
};

// Sizes of the two layout texts ("Value" and "Degree") in the value font.
struct LayoutTextSizes {
    int valueWidth = 0;
    int valueHeight = 0;
    int degreeWidth = 0;
};

struct GraphLayout {
    EdgeRect inner;       // framed area: plot, scale texts and time labels
    EdgeRect plot;
    EdgeRect panel;       // band below the framed area: names and value boxes
    EdgeRect valueBox[4];
    EdgeRect nameBox[4];  // right-aligned names left of their value boxes
    EdgeRect plotClip;    // the plot less 2 pixels on every side
    QPolygon spanUp;      // lengthens the span: points right
    QPolygon spanDown;    // shortens the span: points left

    // nameWidth is room enough for the longest item name.
    static GraphLayout Compute(int w, int h, const LayoutTextSizes& texts, int nameWidth);
    // The zero line, at the plot's bottom.
    int BaselineY() const;
    // The band of the time labels below the plot.
    EdgeRect TimeLabelBand() const;
};
