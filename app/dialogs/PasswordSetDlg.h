#pragma once
// Password Set: a new password and its repetition, for a drive without one.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class CPasswordSetDlg;
}

class CPasswordSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPasswordSetDlg(QWidget* parent = nullptr);
    ~CPasswordSetDlg() override;

    void OnInitDialog();
    // Closes with OK only when both entries are the same password.
    void OnOK();
    int exec() override;
    // Members to the edits (false) or the edits to the members (true).
    void UpdateData(bool saveAndValidate);

    QString m_password;
    QString m_repeatPassword;

private:
    std::unique_ptr<Ui::CPasswordSetDlg> m_ui;
};
