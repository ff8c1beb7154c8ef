#pragma once
// The on-screen number pad: a modeless tool window, kept above the group dialog, with the keys 0
// to 9 and the decimal point that types into one value edit of a parameter page. The group
// dialog makes at most one (held by the view) and every way of closing the group dialog
// destroys it.
#include <QDialog>
#include <QPointer>

class QLineEdit;

class CSmallKeyboardDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirstKey = 1046;
    static constexpr int kLastKey = 1056;

    explicit CSmallKeyboardDlg(QWidget* parent = nullptr);

    void OnInitDialog();
    // Types the key's character over the target's selection; the target's typing filter runs,
    // and the caret goes behind the new character when the filter kept the text, else stays.
    void OnKeyButton(int id);
    // The character of a key id, 0 for none.
    static char KeyCharacter(int id);

    // Selection of the target as the edit reported it: start and end.
    int m_selStart = 0;
    int m_selEnd = 0;
    // The edit the keys type into; null: the keys do nothing.
    QPointer<QLineEdit> m_pTarget;

protected:
    // The close box: the view forgets the number pad, and the window goes.
    void closeEvent(QCloseEvent* event) override;
};
