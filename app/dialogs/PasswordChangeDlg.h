#pragma once
// Change Password: the drive's present password and a new one with its repetition.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class CPasswordChangeDlg;
}

class CPasswordChangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPasswordChangeDlg(QWidget* parent = nullptr);
    ~CPasswordChangeDlg() override;

    void OnInitDialog();
    // Checks the old password first, then the new one and its repetition.
    void OnOK();
    int exec() override;
    void UpdateData(bool saveAndValidate);

    QString m_newPassword;
    QString m_repeatPassword;
    QString m_oldPassword;

private:
    std::unique_ptr<Ui::CPasswordChangeDlg> m_ui;
};
