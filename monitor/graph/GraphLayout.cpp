/*
 * Computes all the rectangles and triangles of the plot from the client size and a few measured
 * text widths. Each part is placed relative to an earlier one, from the framed area to the plot,
 * the panel and its boxes, so the order of the assignments matters. Nothing is drawn or kept here.
 */
#include "GraphLayout.h"

#include <algorithm>

namespace {
constexpr int kBaselineNum = 100;
constexpr int kBaselineDen = 100;
}

GraphLayout GraphLayout::Compute(int w, int h, const LayoutTextSizes& texts, int nameWidth)
{
    GraphLayout l;
    // For 800 x 500 the framed area is {3, 2, 796, 440}, the plot {53, 7, 776, 415} and the panel
    // {3, 445, 796, 496}. The 60 pixels taken off the height make room for the panel.
    l.inner = {3, 2, w - 4, h - 60};
    const EdgeRect& i = l.inner;
    l.plot = {i.left + 50, i.top + 5, i.right - 20, i.bottom - 25};
    l.panel = {i.left, i.bottom + 5, i.right, i.bottom + 56};
    const int wV = texts.valueWidth;
    const int hV = texts.valueHeight;
    const int wD = texts.degreeWidth;
    const int top = l.panel.top + (51 - hV) / 2 - 15;
    const int leftColumn = i.right / 7 + wV + 65;
    const int rightColumn = 2 * i.right / 3 + wV + 50;
    l.valueBox[0] = {leftColumn, top, i.right / 2 - wD - 10, top + hV + 4};
    l.valueBox[1] = {rightColumn, top, i.right - wD - 10, top + hV + 4};
    l.valueBox[2] = {leftColumn, top + 26, i.right / 2 - wD - 10, top + hV + 31};
    l.valueBox[3] = {rightColumn, top + 26, i.right - wD - 10, top + hV + 31};
    for (int c = 0; c < 4; ++c) {
        const EdgeRect& box = l.valueBox[c];
        // Names end 10 pixels left of their box. In a narrow window the left edge stops at the
        // frame, so a name may get less than nameWidth.
        l.nameBox[c] = {std::max(i.left, box.left - 10 - nameWidth), box.top, box.left - 10, box.bottom};
    }
    const EdgeRect& p = l.plot;
    l.plotClip = {p.left + 2, p.top + 2, p.right - 2, p.bottom - 2};
    // The triangles sit halfway down the label band, back to back and 3 pixels apart. With the
    // plot's right edge at 776, the tips lie at x = 794 and x = 779, the bases at 788 and 785.
    const int m = p.bottom + (i.bottom - p.bottom) / 2;
    l.spanUp = QPolygon({QPoint(p.right + 18, m), QPoint(p.right + 12, m - 6), QPoint(p.right + 12, m + 6)});
    l.spanDown = QPolygon({QPoint(p.right + 3, m), QPoint(p.right + 9, m - 6), QPoint(p.right + 9, m + 6)});
    return l;
}

int GraphLayout::BaselineY() const
{
    // With the ratio at 100/100 this is plot.bottom. The multiplication comes first so that
    // integer division would not cut another ratio to zero.
    return plot.top + (plot.bottom - plot.top) * kBaselineNum / kBaselineDen;
}

EdgeRect GraphLayout::TimeLabelBand() const
{
    return {plot.left, plot.bottom + 2, plot.right, plot.bottom + 15};
}
