#pragma once
// Assign IP: an address for a network module known by its MAC address.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class CAssignIpDlg;
}

class CAssignIpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxMacLength = 17;

    explicit CAssignIpDlg(QWidget* parent = nullptr);
    ~CAssignIpDlg() override;

    void OnOK();
    // Members to the controls (false) or the controls to the members (true).
    void UpdateData(bool saveAndValidate);

    QString m_ip;
    QString m_mac;

private:
    std::unique_ptr<Ui::CAssignIpDlg> m_ui;
};
