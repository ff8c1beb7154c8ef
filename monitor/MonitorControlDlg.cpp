/*
 * Drives one station from the panel's buttons and keeps the jog buttons in step with its command
 * word. OnInitDialog chooses the station and starts the poll; OnTimer then stores each word read,
 * which the jogs build on, while the other command buttons read the word afresh before changing
 * it. OnSet checks the entry against limits read from the drive before writing it. The status and
 * graph windows are made on first use and deleted in OnCancel.
 */
#include "MonitorControlDlg.h"

#include "FrameState.h"
#include "FrequencyEntryFilter.h"
#include "GraphWindowHook.h"
#include "MessageService.h"
#include "MonitorPlacement.h"
#include "MonitorStations.h"
#include "MonitorStatusDlg.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_MonitorControlDlg.h"

#include <QSignalBlocker>

namespace {
constexpr quint16 kRunBit = 0x0001;
constexpr quint16 kReverseBit = 0x0002;
constexpr quint16 kAbnormalBit = 0x0004;
constexpr quint16 kFaultResetBit = 0x0008;
constexpr quint16 kJogForwardBit = 0x0010;
constexpr quint16 kJogReverseBit = 0x0020;

CInverterLink* Link()
{
    // Without a frame the link is null, and the callers pass it on to SendMonitorRequest as it is.
    const CFrameState* frame = FrameState();
    return frame ? frame->Link() : nullptr;
}

// The word a command button writes back for the word read.
quint16 ChangedWord(int id, quint16 word)
{
    // Each button touches one bit and keeps the rest: REV on 0x0001 gives 0x0003, and STOP on that
    // gives 0x0002, so the direction outlasts the stop.
    switch (id) {
    case CMonitorControlDlg::IDC_RUN: return word | kRunBit;
    case CMonitorControlDlg::IDC_STOP: return word & ~kRunBit;
    case CMonitorControlDlg::IDC_FWD: return word & ~kReverseBit;
    case CMonitorControlDlg::IDC_REV: return word | kReverseBit;
    case CMonitorControlDlg::IDC_ABNORMAL: return word | kAbnormalBit;
    case CMonitorControlDlg::IDC_FAULT_RESET: return word | kFaultResetBit;
    default: return word;
    }
}
} // namespace

CMonitorControlDlg::CMonitorControlDlg(QWidget* parent)
    : CPolledDialog(parent)
    , m_ui(std::make_unique<Ui::CMonitorControlDlg>())
{
    m_ui->setupUi(this);
    // The cast is unchecked, so an id may join this list only if Control returns a push button for
    // it.
    for (int id : {IDC_RUN, IDC_STOP, IDC_FWD, IDC_REV, IDC_ABNORMAL, IDC_FAULT_RESET})
        connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this, [this, id] { OnCommandButton(id); });
    connect(m_ui->jogForwardButton, &QPushButton::clicked, this, &CMonitorControlDlg::OnJogForward);
    connect(m_ui->jogReverseButton, &QPushButton::clicked, this, &CMonitorControlDlg::OnJogReverse);
    connect(m_ui->setButton, &QPushButton::clicked, this, &CMonitorControlDlg::OnSet);
    connect(m_ui->showStatusButton, &QPushButton::clicked, this, &CMonitorControlDlg::OnShowStatus);
    connect(m_ui->graphButton, &QPushButton::clicked, this, &CMonitorControlDlg::OnGraph);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &CMonitorControlDlg::OnCancel);
    connect(m_ui->freqEdit, &QLineEdit::textChanged, this, &CMonitorControlDlg::OnFrequencyChange);
    // No button of the panel takes Enter: in the frequency field it sets the frequency, elsewhere
    // it does nothing, so that a key never starts or changes the drive by itself.
    connect(m_ui->freqEdit, &QLineEdit::returnPressed, this, &CMonitorControlDlg::OnSet);
    connect(m_ui->stationList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CMonitorControlDlg::OnStationChange);
    m_ui->jogForwardButton->setText(LoadString(IDS_JOG_FORWARD));
    m_ui->jogReverseButton->setText(LoadString(IDS_JOG_REVERSE));
    m_ui->graphButton->setEnabled(HasGraphWindowMaker());
}

// Defined here, where the Ui class is complete; the unique_ptr could not delete it from the
// header's forward declaration.
CMonitorControlDlg::~CMonitorControlDlg() = default;

QWidget* CMonitorControlDlg::Control(int id) const
{
    switch (id) {
    case IDC_RUN: return m_ui->runButton;
    case IDC_STOP: return m_ui->stopButton;
    case IDC_FWD: return m_ui->fwdButton;
    case IDC_REV: return m_ui->revButton;
    case IDC_ABNORMAL: return m_ui->abnormalButton;
    case IDC_FAULT_RESET: return m_ui->faultResetButton;
    case IDC_JOG_FORWARD: return m_ui->jogForwardButton;
    case IDC_JOG_REVERSE: return m_ui->jogReverseButton;
    case IDC_SET: return m_ui->setButton;
    case IDC_GRAPH: return m_ui->graphButton;
    case IDC_FREQUENCY: return m_ui->freqEdit;
    case IDC_SHOW_STATUS: return m_ui->showStatusButton;
    case IDC_STATION: return m_ui->stationList;
    default: return nullptr;
    }
}

void CMonitorControlDlg::OnInitDialog()
{
    // The station must be set before StartPolling, since OnTimer sends its requests to m_station.
    m_station = FillStationList(m_ui->stationList, m_stationIndex);
    {
        // Keeps this setText from running OnFrequencyChange; the text is the stored one, not
        // something typed.
        const QSignalBlocker quiet(m_ui->freqEdit);
        m_ui->freqEdit->setText(m_freqText);
    }
    StartPolling();
}

void CMonitorControlDlg::OnPollStopped()
{
    // Only the flag is cleared. The old word and jog states stay in their members, so the flag has
    // to be tested before they are used.
    m_bWordKnown = false;
}

void CMonitorControlDlg::OnTimer()
{
    const MonitorReply reply = SendMonitorRequest(Link(), MonitorRequest::ReadControlWord, m_station);
    if (!reply.Ok()) {
        // This outcome is passed over without a message and the poll goes on. For the others
        // polling is halted first, so the message appears with the poll already stopped.
        if (reply.outcome == MonitorOutcome::Other)
            return;
        HaltPolling();
        ShowOutcome(reply.outcome);
        return;
    }
    const quint16 word = reply.Register(0);
    m_lastControlWord = word;
    m_bWordKnown = true;
    // These hold the masked bit, 0x0010 or 0x0020, rather than 1; callers may only test them for
    // zero.
    m_jogForwardState = word & kJogForwardBit;
    m_jogReverseState = word & kJogReverseBit;
    m_ui->jogForwardButton->setText(LoadString(m_jogForwardState ? IDS_STOP_JOG_FORWARD : IDS_JOG_FORWARD));
    m_ui->jogReverseButton->setText(LoadString(m_jogReverseState ? IDS_STOP_JOG_REVERSE : IDS_JOG_REVERSE));
}

void CMonitorControlDlg::WriteControlWord(quint16 word)
{
    const MonitorReply reply = SendMonitorRequest(Link(), MonitorRequest::WriteControlWord, m_station, word);
    if (!reply.Ok()) {
        ShowOutcome(reply.outcome);
        return;
    }
    // A write does not make an unknown word known; only a successful poll sets the flag.
    if (m_bWordKnown)
        m_lastControlWord = word;
}

void CMonitorControlDlg::OnCommandButton(int id)
{
    // Reading the word now, instead of using the polled one, keeps bits that changed since the
    // last poll. If the read fails, nothing is written.
    const MonitorReply read = SendMonitorRequest(Link(), MonitorRequest::ReadControlWord, m_station);
    if (!read.Ok()) {
        ShowOutcome(read.outcome);
        return;
    }
    WriteControlWord(ChangedWord(id, read.Register(0)));
}

void CMonitorControlDlg::JogToggle(quint16 state, quint16 bit)
{
    if (!m_bWordKnown) {
        ShowMessage(LoadString(IDS_THE_COMMAND_WORD_HAS_NOT));
        return;
    }
    // The state decides the direction of the toggle: with the word 0x0001, a forward jog writes
    // 0x0011 if the state is zero; from 0x0011 with the bit set it writes 0x0001. The state and
    // the button text follow at the next successful poll.
    const quint16 word = state ? quint16(m_lastControlWord & ~bit) : quint16(m_lastControlWord | bit);
    const MonitorReply reply = SendMonitorRequest(Link(), MonitorRequest::WriteControlWord, m_station, word);
    if (!reply.Ok()) {
        ShowOutcome(reply.outcome);
        return;
    }
    m_lastControlWord = word;
}

void CMonitorControlDlg::OnJogForward()
{
    JogToggle(m_jogForwardState, kJogForwardBit);
}

void CMonitorControlDlg::OnJogReverse()
{
    JogToggle(m_jogReverseState, kJogReverseBit);
}

bool CMonitorControlDlg::ReadFrequencyLimits(quint16& upper, quint16& lower)
{
    const MonitorReply reply = SendMonitorRequest(Link(), MonitorRequest::ReadFrequencyLimits, m_station);
    if (!reply.Ok()) {
        ShowOutcome(reply.outcome);
        return false;
    }
    // The upper limit comes first in the reply. After a failure both arguments keep the caller's
    // values.
    upper = reply.Register(0);
    lower = reply.Register(1);
    return true;
}

void CMonitorControlDlg::OnSet()
{
    m_freqText = m_ui->freqEdit->text();
    quint16 upper = 0;
    quint16 lower = 0;
    if (!ReadFrequencyLimits(upper, lower))
        return;
    const long long value = PanelFrequencyValue(m_freqText);
    // Compared as long long before the cast to quint16, so a value too large for a register is
    // refused instead of wrapping into the allowed range.
    if (value < lower || value > upper) {
        ShowMessage(LoadString(IDS_THE_VALUE_OF_SET_FREQUENCY));
        return;
    }
    const MonitorReply reply = SendMonitorRequest(Link(), MonitorRequest::WriteFrequency, m_station, quint16(value));
    // Passed on for success as well, unlike the command-word writes, which report only failures.
    ShowOutcome(reply.outcome);
}

void CMonitorControlDlg::OnFrequencyChange()
{
    FilterFrequencyEntry(m_ui->freqEdit, m_freqText, kEntryMaximum);
}

void CMonitorControlDlg::OnStationChange(int index)
{
    m_stationIndex = index;
    m_station = SelectedStation(m_ui->stationList);
}

void CMonitorControlDlg::OnShowStatus()
{
    if (!m_pStatusDlg) {
        m_pStatusDlg = new CMonitorStatusDlg(this);
        m_pStatusDlg->m_stationIndex = m_stationIndex;
        // Runs once for each window made; later clicks reuse that window until OnCancel deletes
        // it.
        m_pStatusDlg->OnInitDialog();
    } else {
        m_pStatusDlg->m_stationIndex = m_stationIndex;
    }
    m_pStatusDlg->ShowOwned(this);
}

void CMonitorControlDlg::OnGraph()
{
    if (!m_pGraphDlg)
        m_pGraphDlg = MakeGraphWindow(this);
    // The maker can yield no window; the pointer then stays null and the next click tries again.
    if (m_pGraphDlg)
        m_pGraphDlg->show();
}

void CMonitorControlDlg::ShowOwned(QWidget* opener)
{
    // This neither fills the station list nor starts the poll; OnInitDialog does both.
    m_ui->showStatusButton->setEnabled(false);
    PlaceBeside(this, opener);
    show();
    raise();
}

void CMonitorControlDlg::OnCancel()
{
    // The pointers are cleared after the deletes because the panel object can outlive its closing,
    // and a later click must make new windows.
    delete m_pStatusDlg;
    m_pStatusDlg = nullptr;
    delete m_pGraphDlg;
    m_pGraphDlg = nullptr;
    // Names the base class on purpose: a plain reject() would call the override below, which calls
    // OnCancel again without end.
    QDialog::reject();
}

void CMonitorControlDlg::reject()
{
    // Qt sends Escape and the window's close button to reject(), so they too delete the owned
    // windows.
    OnCancel();
}
