#pragma once
// Password Input: the password that unlocks a drive.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class CPasswordInputDlg;
}

class CPasswordInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPasswordInputDlg(QWidget* parent = nullptr);
    ~CPasswordInputDlg() override;

    void OnInitDialog();
    // Closes with OK only for a password of decimal digits up to 65535.
    void OnOK();
    int exec() override;
    void UpdateData(bool saveAndValidate);

    QString m_password;

private:
    std::unique_ptr<Ui::CPasswordInputDlg> m_ui;
};
