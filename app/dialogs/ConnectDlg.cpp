#include "ConnectDlg.h"

#include "ConnectSequence.h"
#include "FrameState.h"
#include "LinkWatch.h"
#include "M380View.h"
#include "MainFrm.h"
#include "ProgramGlobals.h"
#include "ui_ConnectDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QSerialPortInfo>

namespace {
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
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
}

// A device path split into its name and trailing number, so that ttyS2 comes before ttyS10.
std::pair<QString, long long> PortOrderKey(const QString& path)
{
    qsizetype digits = path.size();
    while (digits > 0 && path[digits - 1].isDigit() && path.size() - digits < 9)
        --digits;
    const long long number = digits < path.size() ? path.mid(digits).toLongLong() : -1;
    return {path.left(digits), number};
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

CConnectDlg::CConnectDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CConnectDlg>())
{
    m_ui->setupUi(this);
    Ui::CConnectDlg& ui = *m_ui;
    m_baudGroup = MakeGroup(this, {ui.baud4800, ui.baud9600, ui.baud19200, ui.baud38400});
    m_dataBitsGroup = MakeGroup(this, {ui.dataBits7, ui.dataBits8});
    m_parityGroup = MakeGroup(this, {ui.parityEven, ui.parityOdd, ui.parityNone});
    m_stopBitsGroup = MakeGroup(this, {ui.stopBits1, ui.stopBits2});
    connect(ui.okButton, &QPushButton::clicked, this, &CConnectDlg::OnOK);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.disconnectButton, &QPushButton::clicked, this, &CConnectDlg::OnDisconnect);
    connect(ui.portCombo, &QComboBox::currentTextChanged, this, &CConnectDlg::OnSelchangePort);
    // Setting and assigning a module's address come with the device search.
    ui.setIpButton->setEnabled(false);
    ui.otherModuleButton->setEnabled(false);
}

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
    const QSignalBlocker quiet(list);
    list->clear();
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        InsertPortSorted(ports, info.systemLocation());
    ports.append(kNetworkPortText);
    list->addItems(ports);

    const QString saved = g_commPortIndex >= 0 ? g_commPortPath : kNetworkPortText;
    const int index = saved.isEmpty() ? -1 : static_cast<int>(ports.indexOf(saved));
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

    // No device search has listed a module.
    ui.setIpButton->setText(QStringLiteral("Search IP"));
    ui.deviceCombo->setEnabled(false);
    m_tipText = ui.setIpButton->text();
    ui.setIpButton->setToolTip(m_tipText);

    ui.portCombo->setEnabled(!connected);
    m_bNetworkMode = ui.portCombo->currentText() == kNetworkPortText ? 1 : 0;
    UpdateData(false);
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
    m_bNetworkMode = m_ui->portCombo->currentText() == kNetworkPortText ? 1 : 0;
    m_ui->deviceCombo->setEnabled(false);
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
    bool connected = false;
    {
        const WaitCursor wait;
        connected = RunConnectSequence(*frame, request);
    }
    if (!connected)
        return;
    m_savedDevice = m_ui->deviceCombo->currentText();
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
    ui.deviceCombo->setEnabled(ui.portCombo->currentText() == kNetworkPortText);
}
