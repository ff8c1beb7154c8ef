#pragma once
// The keypad's frequency entry. Enter, or the focus going to another control of the keypad,
// sends its frequency when the drive takes the frequency from the link and the value lies within
// the drive's limits. The keypad's next poll then places the knob at the drive's set frequency.
#include <QLineEdit>

class CKeyPadDlg;

class CFreqEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFreqEdit(QWidget* parent = nullptr);

    void SetKeypad(CKeyPadDlg* keypad) { m_pKeypad = keypad; }
    // Checks and sends the frequency of the entry's text to the keypad's station.
    void SendFrequency();

    QString m_text;               // the text last read for sending
    bool m_bSent = false;         // a frequency went out; the keypad's poll reads and clears it
    bool m_bSkipKillFocus = false;// a message box of Enter takes the focus: that loss sends nothing

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Shows the message while a focus loss does nothing.
    void Tell(unsigned textId);

    CKeyPadDlg* m_pKeypad = nullptr;
};
