#pragma once
// The connection dialog: port, line settings and station list; OK runs the connect sequence,
// Disconnect ends a connection. With the port "TCPIP" a device search lists the network modules;
// the set-IP button shows the chosen one and gives it a new address and a name, the other-module
// button gives an address to a module known by its MAC.
#include "DeviceSearchRecord.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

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
    void OnSelchangeDevice();
    void OnSetIp();
    void OnAssignIp();
    int exec() override;

    // A module that was given an address is awaited this long before the search gives up on it.
    static constexpr int kNewAddressWaitMs = 5000;
    // Searches the modules into m_devices and the device list, names them from the device names
    // file and closes the link; the count found, -1 for none.
    int SearchNetworkDevices();
    // Searches again and again, for at most kNewAddressWaitMs, until the module with that MAC
    // text answers from its new address ip; then lists that search and selects the module. When
    // it does not, says so and leaves the list as it was. True when it answered.
    bool AwaitMovedModule(const QString& mac, const QString& ip);
    // The device names file into m_savedDevice, m_savedDevices and the names of m_devices.
    void LoadDeviceNames();
    // m_devices' names merged into m_savedDevices, then the file written.
    void SaveDeviceNames();

    // Fills the list with the serial ports and the network entry; returns the index of the saved
    // port, or -1 (the first entry is then selected).
    int EnumerateSerialPorts(QComboBox* list);
    // Inserts a device path into the ordered list of ports; a path already listed is dropped.
    static void InsertPortSorted(QStringList& ports, const QString& name);

    // Members to controls (false) or controls to members (true).
    void UpdateData(bool saveAndValidate);

    QString m_tipText;
    std::vector<DeviceSearchRecord> m_devices;
    std::vector<DeviceSearchRecord> m_savedDevices;
    QString m_savedDevice;
    int m_bNetworkMode = 0;
    int m_baudIndex = 2;
    int m_dataBitsIndex = 1;
    int m_parityIndex = 2;
    int m_stopBitsIndex = 0;
    QString m_stationText = QStringLiteral("1");
    int m_portIndex = 0;

private:
    // Selects the module whose MAC text begins with prefix (the first one when none does) and
    // shows its caption; "Search IP" when the list is empty.
    void SelectDevice(const QString& prefix);
    // m_devices into the device list, named from the device names file; the link closed after.
    // The count listed, -1 for none.
    int ListDevices();
    // Not connected: the modules of the network port searched and the saved one selected, the
    // device list and the set-IP button enabled when any is found; the other-module button
    // enabled.
    void ShowModulesOfPort(bool networkPort);
    void SetCaption(const QString& caption);
    // In network mode the device list and the set-IP button serve only when modules are listed.
    void EnableDeviceControls();
    // The module selected in the device list, null when none is.
    DeviceSearchRecord* SelectedDevice();

    std::unique_ptr<Ui::CConnectDlg> m_ui;
    QButtonGroup* m_baudGroup;
    QButtonGroup* m_dataBitsGroup;
    QButtonGroup* m_parityGroup;
    QButtonGroup* m_stopBitsGroup;
};
