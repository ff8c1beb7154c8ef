/*
 * Measures the widest row name, moves the value controls right if it does not fit, then stretches
 * the labels up to them and widens the page if needed. Nothing moves left or shrinks the page.
 */
#include "LabelColumn.h"

#include "RowLabel.h"

#include <QFontMetrics>
#include <algorithm>
#include <climits>

namespace {
// Between a name and its value control, and between the controls and the page's right edge.
constexpr int kLabelGap = 6;
constexpr int kRightMargin = 5;
} // namespace

void FitLabelColumn(QWidget& page, const std::vector<CRowLabel*>& labels)
{
    if (labels.empty())
        return;
    // The labels paint in the page's font.
    const QFontMetrics metrics(page.font());
    int left = INT_MAX;
    int textWidth = 0;
    for (const CRowLabel* label : labels) {
        left = std::min(left, label->x());
        textWidth = std::max(textWidth, metrics.horizontalAdvance(label->text()));
    }
    std::vector<QWidget*> controls;
    int valueLeft = INT_MAX;
    for (QWidget* child : page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Leaves out the labels themselves, separate windows, and whatever starts at or left of
        // the label column.
        if (child->isWindow() || std::find(labels.begin(), labels.end(), child) != labels.end() || child->x() <= left)
            continue;
        controls.push_back(child);
        valueLeft = std::min(valueLeft, child->x());
    }
    if (controls.empty())
        return;
    // With labels at 60, a widest name of 100 and controls from 150, the controls must start at
    // 166, so they move by 16 and the labels end at 160.
    const int shift = std::max(0, left + textWidth + kLabelGap - valueLeft);
    int right = 0;
    for (QWidget* control : controls) {
        control->move(control->x() + shift, control->y());
        right = std::max(right, control->x() + control->width());
    }
    for (CRowLabel* label : labels)
        label->resize(valueLeft + shift - kLabelGap - label->x(), label->height());
    if (right + kRightMargin > page.width())
        page.resize(right + kRightMargin, page.height());
}
