/*
 * Sends the typed frequency on Enter or on a focus change inside the keypad window. SendFrequency
 * checks the command source and limits that the keypad's last poll stored, then writes to the
 * keypad's station. Tell raises m_bSkipKillFocus around its message, and focusOutEvent uses it up,
 * so a message box does not trigger a second send.
 */
#include "FreqEdit.h"

#include "FrameState.h"
#include "KeyPadDlg.h"
#include "MessageService.h"
#include "MonitorRequests.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

CFreqEdit::CFreqEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void CFreqEdit::Tell(unsigned textId)
{
    m_bSkipKillFocus = true;
    ShowMessage(LoadString(textId));
    m_bSkipKillFocus = false;
}

void CFreqEdit::SendFrequency()
{
    if (!m_pKeypad)
        return;
    if (!m_pKeypad->m_bFreqSourceComm) {
        Tell(IDS_FREQUENCY_COMMAND_SOURCE_SELECTION_ERROR);
        return;
    }
    m_text = text();
    const float hz = float(LeadingDouble(m_text));
    // The limits are registers in hundredths, so 5000 admits up to 50.00. The negated test also
    // refuses a value that is not a number.
    if (!(hz >= m_pKeypad->m_lowerLimit * 0.01 - 0.000001 && hz <= m_pKeypad->m_upperLimit * 0.01 + 0.000001)) {
        Tell(IDS_FREQUENCY_VALUE_BEYOND_THE_RANGE);
        return;
    }
    // Set before the reply is known, so a later poll places the knob again even when the write
    // fails.
    m_bSent = true;
    const CFrameState* frame = FrameState();
    const MonitorReply reply = SendMonitorRequest(frame ? frame->Link() : nullptr, MonitorRequest::WriteFrequency,
                                                  m_pKeypad->m_station, quint16(KeypadFrequencyValue(m_text)));
    if (!reply.Ok())
        Tell(IDS_SET_FREQUENCY_VALUE_ERROR);
}

void CFreqEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        SendFrequency();
    QLineEdit::keyPressEvent(event);
}

void CFreqEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_bSkipKillFocus) {
        m_bSkipKillFocus = false;
        return;
    }
    // Only a move to another control of the keypad sends; another window taking the focus does not.
    const QWidget* next = QApplication::focusWidget();
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && next
        && next != this && next->window() == window())
        SendFrequency();
}
