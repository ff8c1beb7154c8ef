/*
 * Each key button passes its id to OnKeyButton, which turns it into a character and edits the text
 * of m_pTarget. Setting that text runs the target's filter at once, so the result is read back to
 * place the caret.
 */
#include "SmallKeyboardDlg.h"

#include "WindowServices.h"

#include "ui_SmallKeyboardDlg.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

CSmallKeyboardDlg::CSmallKeyboardDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    Ui::CSmallKeyboardDlg ui;
    ui.setupUi(this);
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    for (int id = kFirstKey; id <= kLastKey; ++id) {
        if (auto* key = findChild<QPushButton*>(QStringLiteral("key%1").arg(id)))
            connect(key, &QPushButton::clicked, this, [this, id] { OnKeyButton(id); });
    }
}

void CSmallKeyboardDlg::OnInitDialog()
{
    m_pTarget = nullptr;
}

char CSmallKeyboardDlg::KeyCharacter(int id)
{
    // Keys run row by row from the top: 1046 gives '7' and 1054 gives '3'.
    static const char keys[] = "789456123";
    if (id >= kFirstKey && id < kFirstKey + 9)
        return keys[id - kFirstKey];
    if (id == 1055)
        return '0';
    if (id == 1056)
        return '.';
    return 0;
}

void CSmallKeyboardDlg::OnKeyButton(int id)
{
    const char character = KeyCharacter(id);
    QLineEdit* target = m_pTarget;
    if (!target || !character)
        return;
    QString text = target->text();
    if (target->hasSelectedText()) {
        m_selStart = target->selectionStart();
        m_selEnd = m_selStart + int(target->selectedText().size());
    } else {
        m_selStart = m_selEnd = target->cursorPosition();
    }
    const int s = m_selStart;
    if (m_selEnd > s)
        text.remove(s, m_selEnd - s);
    text.insert(s, QLatin1Char(character));
    target->setText(text);
    const QString back = target->text();
    target->setFocus();
    // With "12" and the caret at 2, key 3 sets "123" and the caret goes to 3; if the filter
    // restores "12", it stays at 2.
    target->setCursorPosition(back == text ? s + 1 : s);
}

void CSmallKeyboardDlg::closeEvent(QCloseEvent* event)
{
    if (CNumberPadState* view = ActiveNumberPad()) {
        if (view->m_pSmallKeyboard == this)
            view->m_pSmallKeyboard = nullptr;
    }
    QDialog::closeEvent(event);
}
