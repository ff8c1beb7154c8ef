/*
 * A left press picks the edit under the cursor as the number pad's target, and the release records
 * its selection, which is settled only then. Without an active view, nothing is tracked.
 */
#include "PadTargetTracker.h"

#include "SmallKeyboardDlg.h"
#include "WindowServices.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {
// With no selection, start and end are both the caret position.
void SelectionOf(const QLineEdit* edit, int* start, int* end)
{
    if (edit->hasSelectedText()) {
        *start = edit->selectionStart();
        *end = edit->selectionEnd();
    } else {
        *start = *end = edit->cursorPosition();
    }
}
} // namespace

void CPadTargetTracker::Track(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return;
    CNumberPadState* view = ActiveNumberPad();
    if (!view)
        return;
    CSmallKeyboardDlg* pad = view->m_pSmallKeyboard;
    if (event->type() == QEvent::MouseButtonPress) {
        // Cleared first, so a press outside the edits leaves the pad without a target; m_pLastEdit
        // and the view's target keep their earlier edit.
        if (pad)
            pad->m_pTarget = nullptr;
        const QPoint cursor = mouse->globalPosition().toPoint();
        for (QLineEdit* edit : m_edits) {
            // Both sides are in screen coordinates, so the receiver of the event does not matter.
            if (!QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(cursor))
                continue;
            m_pLastEdit = edit;
            view->m_pKeyboardTarget = edit;
            if (pad)
                pad->m_pTarget = edit;
        }
        return;
    }
    if (m_pLastEdit)
        SelectionOf(m_pLastEdit, &view->m_keyboardSelStart, &view->m_keyboardSelEnd);
    if (pad && pad->m_pTarget)
        SelectionOf(pad->m_pTarget, &pad->m_selStart, &pad->m_selEnd);
}
