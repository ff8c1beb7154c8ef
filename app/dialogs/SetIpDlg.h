#pragma once
// Set IP: a found network module's new address and its name.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class CSetIpDlg;
}

class CSetIpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 26;

    explicit CSetIpDlg(QWidget* parent = nullptr);
    ~CSetIpDlg() override;

    void OnInitDialog();
    // Refuses, with a message, a name that the device names file cannot hold; the dialog stays
    // open and the members keep their texts.
    void OnOK();
    int exec() override;
    // Members to the controls (false) or the controls to the members (true).
    void UpdateData(bool saveAndValidate);

    QString m_ip;
    QString m_name;

private:
    std::unique_ptr<Ui::CSetIpDlg> m_ui;
};
