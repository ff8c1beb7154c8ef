#pragma once
// The click tracking of the V/F pages that tells the number pad which edit to type into: a left
// press on an edit makes it the page's last edit, the view's pad target and, while the pad is
// open, the pad's target; a press elsewhere on the page leaves the pad without a target. The
// release saves the selection of those edits for the pad.
#include <QPointer>
#include <vector>

class QEvent;
class QLineEdit;

class CPadTargetTracker {
public:
    // The page's value edits in id order.
    void SetEdits(std::vector<QLineEdit*> edits) { m_edits = std::move(edits); }
    // Follows a mouse event of the page or one of its controls; consumes nothing.
    void Track(QEvent* event);

    QPointer<QLineEdit> m_pLastEdit;

private:
    std::vector<QLineEdit*> m_edits;
};
