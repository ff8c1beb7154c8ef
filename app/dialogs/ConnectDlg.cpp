/*
 * Takes the user from a choice of port and line settings to a working link, and back again on
 * Disconnect. Opening loads the members from the program globals, lists the serial ports and, for
 * the network port, searches for modules; choosing that port later searches again. UpdateData
 * copies between controls and members, so a method that needs what is on screen calls it with true
 * first. Searches and address requests share the frame's one link object and run under RunBusy. OK
 * gathers everything into one request for RunConnectSequence and saves the device names once that
 * succeeds.
 */
#include "ConnectDlg.h"

#include "AsciiDigits.h"
#include "AssignIpDlg.h"
#include "BusyWork.h"
#include "ConnectSequence.h"
#include "DeviceNamesFile.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "LinkWatch.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"
#include "SetIpDlg.h"
#include "StringIds.h"
#include "ui_ConnectDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QSerialPortInfo>
#include <arpa/inet.h>

namespace {
// The ids run from 0 in list order, and the index members hold these ids. The order of the
// constructor's lists therefore fixes what a stored index means: baud index 2 is the third button,
// baud19200.
QButtonGroup* MakeGroup(QDialog* owner, std::initializer_list<QAbstractButton*> buttons)
{
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (QAbstractButton* button : buttons)
        group->addButton(button, id++);
    return group;
}

void CheckIndex(QButtonGroup* group, int index)
{
    // An index without a button gives null, such as the -1 that checkedId returns for a group with
    // nothing checked; the group then stays as it is.
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
}

// A device path split into its name and trailing number, so that ttyS2 comes before ttyS10.
std::pair<QString, long long> PortOrderKey(const QString& path)
{
    // At most nine trailing digits are taken, which toLongLong holds without overflow; digits
    // before them stay in the name. /dev/ttyS10 becomes (/dev/ttyS, 10) and /dev/ttyS2 becomes
    // (/dev/ttyS, 2); pairs compare by name first, then by number.
    qsizetype digits = path.size();
    while (digits > 0 && IsAsciiDigit(path[digits - 1]) && path.size() - digits < 9)
        --digits;
    // A path with no trailing digit gets -1 and so sorts before the same name with number 0.
    const long long number = digits < path.size() ? path.mid(digits).toLongLong() : -1;
    return {path.left(digits), number};
}

// The frame's link object, made when there is none.
CInverterLink* FrameLink()
{
    CFrameState* frame = FrameState();
    if (!frame)
        return nullptr;
    return frame->MakeLink();
}

// The search and the address requests leave the link closed, unless it carries a connection.
void CloseIdleLink()
{
    CFrameState* frame = FrameState();
    if (frame && frame->Link() && !frame->m_bConnected)
        frame->Link()->Close();
}

QString AddressText(const sockaddr_in& address)
{
    char ip[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, ip, sizeof ip);
    return QString::fromLatin1(ip);
}

// Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives it
// on every way out of the scope, and copying is deleted because a copy would restore a second
// time.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The address request to the module with that MAC text; false when it refused or never answered.
bool RequestAddress(CInverterLink* link, const QString& ip, const QString& mac)
{
    bool taken = false;
    // The lambda writes to a local that is read right after the call, so this relies on RunBusy
    // returning only when the work is done.
    RunBusy([&] { taken = link->setIPAddress(ip, mac) != 0; });
    if (!taken)
        ShowMessage(QStringLiteral("set IP address failed!"), MB_OK);
    return taken;
}
} // namespace

CConnectDlg::CConnectDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CConnectDlg>())
{
    // setupUi creates the buttons, so it has to run before the groups and connections that use
    // them.
    m_ui->setupUi(this);
    Ui::CConnectDlg& ui = *m_ui;
    m_baudGroup = MakeGroup(this, {ui.baud4800, ui.baud9600, ui.baud19200, ui.baud38400});
    m_dataBitsGroup = MakeGroup(this, {ui.dataBits7, ui.dataBits8});
    m_parityGroup = MakeGroup(this, {ui.parityEven, ui.parityOdd, ui.parityNone});
    m_stopBitsGroup = MakeGroup(this, {ui.stopBits1, ui.stopBits2});
    connect(ui.okButton, &QPushButton::clicked, this, &CConnectDlg::OnOK);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.disconnectButton, &QPushButton::clicked, this, &CConnectDlg::OnDisconnect);
    // The text signal also comes for typed characters, so a path entered by hand runs
    // OnSelchangePort at each change, not only a choice from the list.
    connect(ui.portCombo, &QComboBox::currentTextChanged, this, &CConnectDlg::OnSelchangePort);
    connect(ui.deviceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &CConnectDlg::OnSelchangeDevice);
    connect(ui.setIpButton, &QPushButton::clicked, this, &CConnectDlg::OnSetIp);
    connect(ui.otherModuleButton, &QPushButton::clicked, this, &CConnectDlg::OnAssignIp);
}

// Defined here, where Ui::CConnectDlg is complete; the header only declares it, and the unique_ptr
// could not delete it there.
CConnectDlg::~CConnectDlg() = default;

int CConnectDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CConnectDlg::InsertPortSorted(QStringList& ports, const QString& name)
{
    if (ports.contains(name))
        return;
    const auto key = PortOrderKey(name);
    // The path goes before the first entry with a greater key, which keeps an ordered list
    // ordered: ttyS3 added to ttyS2, ttyS10 lands between them.
    for (qsizetype i = 0; i < ports.size(); ++i) {
        if (key < PortOrderKey(ports[i])) {
            ports.insert(i, name);
            return;
        }
    }
    ports.append(name);
}

int CConnectDlg::EnumerateSerialPorts(QComboBox* list)
{
    // Without the blocker, clearing and filling the list would run OnSelchangePort, which could
    // start a module search in the middle of it.
    const QSignalBlocker quiet(list);
    list->clear();
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        InsertPortSorted(ports, info.systemLocation());
    // Appended after the sorted paths, so the network entry stands last whatever the ports are
    // called.
    ports.append(kNetworkPortText);
    list->addItems(ports);

    // A negative saved index stands for the network port; otherwise the saved path decides. An
    // empty path counts as not found.
    const QString saved = g_commPortIndex >= 0 ? g_commPortPath : kNetworkPortText;
    const int index = saved.isEmpty() ? -1 : static_cast<int>(ports.indexOf(saved));
    // Index 0 exists even on a machine without serial ports, since the network entry is in the
    // list.
    list->setCurrentIndex(index >= 0 ? index : 0);
    // A typed path (a pseudo-terminal, an adapter not plugged in) is offered again as typed.
    if (index < 0 && !saved.isEmpty())
        list->setEditText(saved);
    return index;
}

void CConnectDlg::OnInitDialog()
{
    Ui::CConnectDlg& ui = *m_ui;
    const CFrameState* frame = FrameState();
    const bool connected = frame && frame->m_bConnected;

    // The members are loaded before the module search further down, because ListDevices writes
    // them into the controls.
    m_baudIndex = g_baudIndex;
    m_dataBitsIndex = g_dataBitsIndex;
    m_parityIndex = g_parityIndex;
    m_stopBitsIndex = g_stopBitsIndex;
    m_stationText = g_stationText;

    ui.okButton->setEnabled(!connected);
    ui.disconnectButton->setEnabled(connected);
    const int saved = EnumerateSerialPorts(ui.portCombo);
    if (saved >= 0)
        m_portIndex = saved;

    const bool networkPort = ui.portCombo->currentText() == kNetworkPortText;
    if (connected) {
        LoadDeviceNames();
        // The connected module is shown as a single row, from the link's address and the saved
        // device text, without a search. A connection implies a frame, so frame needs no null test
        // here.
        if (frame->m_bNetworkLink && frame->Link()) {
            SetCaption(AddressText(frame->Link()->m_deviceAddr));
            const QSignalBlocker quiet(ui.deviceCombo);
            ui.deviceCombo->clear();
            ui.deviceCombo->addItem(m_savedDevice);
            ui.deviceCombo->setCurrentIndex(0);
        } else {
            SetCaption(tr("Search IP"));
        }
        ui.deviceCombo->setEnabled(false);
        ui.setIpButton->setEnabled(false);
        ui.otherModuleButton->setEnabled(false);
    } else {
        ShowModulesOfPort(networkPort);
    }
    m_tipText = ui.setIpButton->text();
    ui.setIpButton->setToolTip(m_tipText);

    ui.portCombo->setEnabled(!connected);
    // OnOK and EnableDeviceControls go by this flag and not by the text of the port list;
    // OnSelchangePort keeps it current while the dialog is open.
    m_bNetworkMode = networkPort ? 1 : 0;
    UpdateData(false);
}

void CConnectDlg::ShowModulesOfPort(bool networkPort)
{
    Ui::CConnectDlg& ui = *m_ui;
    // The search is skipped for a serial port. It gives -1 both without a link and without
    // modules, so either counts as nothing found.
    const bool found = networkPort && SearchNetworkDevices() > 0;
    if (found)
        SelectDevice(m_savedDevice);
    else
        SetCaption(tr("Search IP"));
    ui.deviceCombo->setEnabled(found);
    ui.setIpButton->setEnabled(found);
    ui.otherModuleButton->setEnabled(true);
}

void CConnectDlg::EnableDeviceControls()
{
    // OnAssignIp can fill the device list while a serial port is chosen; the controls then keep
    // their state.
    if (!m_bNetworkMode)
        return;
    m_ui->deviceCombo->setEnabled(!m_devices.empty());
    m_ui->setIpButton->setEnabled(!m_devices.empty());
}

void CConnectDlg::SetCaption(const QString& caption)
{
    m_ui->setIpButton->setText(caption);
}

// Rows and m_devices share their index, because ListDevices adds one row per record in the same
// order. The pointer leads into the vector and is invalid once a search replaces the records.
DeviceSearchRecord* CConnectDlg::SelectedDevice()
{
    const int index = m_ui->deviceCombo->currentIndex();
    return index >= 0 && size_t(index) < m_devices.size() ? &m_devices[size_t(index)] : nullptr;
}

void CConnectDlg::SelectDevice(const QString& prefix)
{
    if (m_devices.empty()) {
        SetCaption(tr("Search IP"));
        return;
    }
    // SelectedDevice is dereferenced below without a test. That holds because m_devices is not
    // empty here and ListDevices has already made the rows, so it must run before this method.
    const int match = FindDeviceByPrefix(m_devices, prefix);
    const QSignalBlocker quiet(m_ui->deviceCombo);
    m_ui->deviceCombo->setCurrentIndex(match >= 0 ? match : 0);
    SetCaption(DeviceCaption(*SelectedDevice()));
}

int CConnectDlg::SearchNetworkDevices()
{
    CInverterLink* link = FrameLink();
    if (!link)
        return -1;
    RunBusy([this, link] { link->SearchDevices(m_devices); });
    return ListDevices();
}

bool CConnectDlg::AwaitMovedModule(const QString& mac, const QString& ip)
{
    CInverterLink* link = FrameLink();
    if (!link)
        return false;
    // The search fills its own vector, and m_devices is replaced only when the module answered.
    // After a failed wait the rows and their records still match.
    std::vector<DeviceSearchRecord> found;
    bool answered = false;
    RunBusy([&] { answered = link->SearchForModule(found, mac, ip, kNewAddressWaitMs); });
    if (!answered) {
        CloseIdleLink();
        ShowMessage(LoadString(IDS_NO_ANSWER_AT_NEW_ADDRESS).arg(ip.trimmed()), MB_OK);
        return false;
    }
    m_devices = std::move(found);
    ListDevices();
    SelectDevice(mac);
    EnableDeviceControls();
    return true;
}

int CConnectDlg::ListDevices()
{
    QComboBox* list = m_ui->deviceCombo;
    const QSignalBlocker quiet(list);
    list->clear();
    if (m_devices.empty()) {
        CloseIdleLink();
        return -1;
    }
    for (const DeviceSearchRecord& module : m_devices)
        list->addItem(module.mac);
    LoadDeviceNames();
    // Writes the members over the line settings on screen; a caller that wants to keep changes
    // made there reads them with UpdateData(true) before searching.
    UpdateData(false);
    CloseIdleLink();
    return int(m_devices.size());
}

void CConnectDlg::LoadDeviceNames()
{
    DeviceNamesFile file;
    if (!LoadDeviceNamesFile(&file))
        return;
    // Without a saved device in the file, m_savedDevice keeps its earlier value.
    if (file.hasSavedDevice)
        m_savedDevice = file.savedDevice;
    m_savedDevices = file.modules;
    TakeSavedNames(m_devices, m_savedDevices);
}

void CConnectDlg::SaveDeviceNames()
{
    MergeFoundNames(m_devices, m_savedDevices);
    DeviceNamesFile file;
    file.portLine = m_ui->portCombo->currentText().trimmed();
    file.savedDevice = m_ui->deviceCombo->currentText();
    file.modules = m_savedDevices;
    SaveDeviceNamesFile(file);
}

void CConnectDlg::OnSelchangeDevice()
{
    if (const DeviceSearchRecord* module = SelectedDevice())
        SetCaption(DeviceCaption(*module));
}

void CConnectDlg::OnSetIp()
{
    if (!FrameLink())
        return;
    UpdateData(true);
    DeviceSearchRecord* chosen = SelectedDevice();
    if (!chosen)
        return;
    CSetIpDlg dialog(this);
    dialog.m_ip = chosen->ip;
    dialog.m_name = chosen->name;
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // Copied as text, because AwaitMovedModule may replace m_devices and leave chosen pointing at
    // a record that is gone.
    const QString mac = chosen->mac;
    // With the address unchanged no request is sent, so the dialog can serve to change the name
    // alone.
    if (dialog.m_ip != chosen->ip) {
        if (RequestAddress(FrameLink(), dialog.m_ip, mac))
            AwaitMovedModule(mac, dialog.m_ip);
        CloseIdleLink();
    }
    // The typed name belongs to the module it was typed for, and to no other.
    chosen = SelectedDevice();
    if (!chosen || chosen->mac != mac)
        return;
    // Only the record in memory changes here; SaveDeviceNames, which OnOK calls after connecting,
    // writes the file.
    chosen->name = dialog.m_name;
    SetCaption(DeviceCaption(*chosen));
}

void CConnectDlg::OnAssignIp()
{
    if (!FrameLink())
        return;
    CAssignIpDlg dialog(this);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    if (RequestAddress(FrameLink(), dialog.m_ip, dialog.m_mac)) {
        // The module is looked for under the MAC text the search gives, whichever separators
        // were typed.
        ModuleMacBytes mac{};
        const QString awaited = ParseMacText(dialog.m_mac, &mac) ? MacText(mac.data()) : dialog.m_mac.trimmed();
        if (AwaitMovedModule(awaited, dialog.m_ip))
            UpdateData(false);
    }
    // Covers the refused request too, where AwaitMovedModule did not run.
    CloseIdleLink();
}

void CConnectDlg::UpdateData(bool saveAndValidate)
{
    Ui::CConnectDlg& ui = *m_ui;
    if (saveAndValidate) {
        m_baudIndex = m_baudGroup->checkedId();
        m_dataBitsIndex = m_dataBitsGroup->checkedId();
        m_parityIndex = m_parityGroup->checkedId();
        m_stopBitsIndex = m_stopBitsGroup->checkedId();
        m_stationText = ui.stationEdit->text();
        // A typed path that is not in the list gives -1; OnOK passes the text along with the
        // index.
        m_portIndex = static_cast<int>(ui.portCombo->findText(ui.portCombo->currentText(), Qt::MatchExactly));
        return;
    }
    CheckIndex(m_baudGroup, m_baudIndex);
    CheckIndex(m_dataBitsGroup, m_dataBitsIndex);
    CheckIndex(m_parityGroup, m_parityIndex);
    CheckIndex(m_stopBitsGroup, m_stopBitsIndex);
    ui.stationEdit->setText(m_stationText);
}

void CConnectDlg::OnSelchangePort()
{
    const CFrameState* frame = FrameState();
    if (frame && frame->m_bConnected)
        return;
    UpdateData(true);
    Ui::CConnectDlg& ui = *m_ui;
    if (ui.portCombo->currentText() == kNetworkPortText) {
        m_bNetworkMode = 1;
        ui.setIpButton->setEnabled(true);
        SearchNetworkDevices();
        // When nothing was found this shows "Search IP", and EnableDeviceControls then disables
        // the list and the button.
        SelectDevice(m_savedDevice);
        EnableDeviceControls();
    } else {
        m_bNetworkMode = 0;
        ui.deviceCombo->setEnabled(false);
    }
    UpdateData(false);
}

void CConnectDlg::OnOK()
{
    CFrameState* frame = FrameState();
    if (!frame)
        return;
    UpdateData(true);
    ConnectRequest request;
    request.portText = m_ui->portCombo->currentText();
    request.portListIndex = m_portIndex;
    request.networkMode = m_bNetworkMode != 0;
    request.baudIndex = m_baudIndex;
    request.dataBitsIndex = m_dataBitsIndex;
    request.parityIndex = m_parityIndex;
    request.stopBitsIndex = m_stopBitsIndex;
    request.stationText = m_stationText;
    // Records of an earlier network search stay in m_devices after a change to a serial port, so
    // the mode is tested as well.
    if (m_bNetworkMode && !m_devices.empty()) {
        if (const DeviceSearchRecord* module = SelectedDevice()) {
            request.moduleChosen = true;
            request.module = *module;
        }
    }
    bool connected = false;
    {
        // The inner scope restores the cursor as soon as the sequence returns, before the names
        // are saved and the dialog closes.
        const WaitCursor wait;
        connected = RunConnectSequence(*frame, request);
    }
    if (!connected)
        return;
    // The row text is the module's MAC, by which SelectDevice finds it again after a later search.
    m_savedDevice = m_ui->deviceCombo->currentText();
    SaveDeviceNames();
    QDialog::accept();
}

void CConnectDlg::OnDisconnect()
{
    CFrameState* frame = FrameState();
    if (!frame)
        return;
    // Asked for whatever m_bAutoRefresh says: the link watch clears the flag while a pass may still
    // be reading through the link that is deleted here.
    if (CMainFrame* main = MainFrame(); main && main->GetActiveView())
        main->GetActiveView()->StopAutoRefresh();
    DisconnectLink(*frame);
    Ui::CConnectDlg& ui = *m_ui;
    ui.disconnectButton->setEnabled(false);
    ui.okButton->setEnabled(true);
    ui.portCombo->setEnabled(true);
    // As on opening without a connection: the modules found now, not the one of the link. The
    // search refreshes the controls from the members, so they take the line settings shown.
    UpdateData(true);
    ShowModulesOfPort(ui.portCombo->currentText() == kNetworkPortText);
}
