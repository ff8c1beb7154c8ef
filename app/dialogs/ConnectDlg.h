#pragma once
// The connection dialog: port, line settings and station list; OK runs the connect sequence,
// Disconnect ends a connection. The network module's list and buttons are shown but take part
// only once a device search fills them.
#include <QDialog>
#include <QStringList>
#include <memory>

class QButtonGroup;
class QComboBox;
namespace Ui {
class CConnectDlg;
}

class CConnectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CConnectDlg(QWidget* parent = nullptr);
    ~CConnectDlg() override;

    void OnInitDialog();
    // The connect sequence; the dialog closes with OK only when it succeeds.
    void OnOK();
    void OnDisconnect();
    void OnSelchangePort();
    int exec() override;

    // Fills the list with the serial ports and the network entry; returns the index of the saved
    // port, or -1 (the first entry is then selected).
    int EnumerateSerialPorts(QComboBox* list);
    // Inserts a device path into the ordered list of ports; a path already listed is dropped.
    static void InsertPortSorted(QStringList& ports, const QString& name);

    // Members to controls (false) or controls to members (true).
    void UpdateData(bool saveAndValidate);

    QString m_tipText;
    QString m_savedDevice;
    int m_bNetworkMode = 0;
    int m_baudIndex = 2;
    int m_dataBitsIndex = 1;
    int m_parityIndex = 2;
    int m_stopBitsIndex = 0;
    QString m_stationText = QStringLiteral("1");
    int m_portIndex = 0;

private:
    std::unique_ptr<Ui::CConnectDlg> m_ui;
    QButtonGroup* m_baudGroup;
    QButtonGroup* m_dataBitsGroup;
    QButtonGroup* m_parityGroup;
    QButtonGroup* m_stopBitsGroup;
};
