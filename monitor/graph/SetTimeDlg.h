#pragma once
// Set Time: the length of the window that the graph shows, in minutes and seconds.
#include <QDialog>
#include <memory>

class QLineEdit;

namespace Ui {
class CSetTimeDlg;
}

class CSetTimeDlg : public QDialog {
    Q_OBJECT
public:
    // The longest interval: its milliseconds stay within a signed 32-bit number.
    static constexpr long kLongestIntervalSeconds = 2147483;

    explicit CSetTimeDlg(QWidget* parent = nullptr);
    ~CSetTimeDlg() override;

    void OnInitDialog();
    // A text that is not a whole number is refused with a message; the edits go back to the
    // last whole numbers.
    void OnChangeMinutes();
    void OnChangeSeconds();
    // Closes with OK when the interval is more than 0 s and not longer than the longest.
    void OnOK();
    int exec() override;
    // Members to the edits (false) or the edits to the members (true, false when a text is
    // not a whole number, after its message).
    bool UpdateData(bool saveAndValidate);

    QLineEdit* MinutesEdit() const;
    QLineEdit* SecondsEdit() const;

    long m_minutes = 1;
    long m_seconds = 1;

private:
    void OnChangeInterval(long& member);

    std::unique_ptr<Ui::CSetTimeDlg> m_ui;
};
