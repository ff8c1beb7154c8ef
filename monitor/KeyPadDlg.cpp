/*
 * Runs the emulated keypad from a timer tick and from mouse events. OnTimer reads the drive in a
 * fixed order, stores the results in members and asks for a repaint; paintEvent and the click
 * handlers work from those members, not from the link. Dragging only turns the knob and fills the
 * entry, and the first tick that finds the button up sends the frequency. A failed request ends
 * the tick, so later members keep their earlier values.
 */
#include "KeyPadDlg.h"

#include "DisplayItems.h"
#include "FrameState.h"
#include "FrequencyEntryFilter.h"
#include "FreqEdit.h"
#include "KeypadArtwork.h"
#include "KeypadTexts.h"
#include "MessageService.h"
#include "MonitorStations.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_KeyPadDlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace {
constexpr quint16 kRunBit = 0x0001;
constexpr quint16 kReverseBit = 0x0002;
constexpr quint16 kRunFromLink = 2;    // 00-02
constexpr quint16 kFreqFromLink = 5;   // 00-05
constexpr int kItemCount = kDisplayItemCount - 1;   // items 1 to 11 in the lists

// Looked up for each request; without a frame the request gets a null link.
CInverterLink* Link()
{
    const CFrameState* frame = FrameState();
    return frame ? frame->Link() : nullptr;
}
} // namespace

CKeyPadDlg::CKeyPadDlg(QWidget* parent)
    : CPolledDialog(parent)
    , m_ui(std::make_unique<Ui::CKeyPadDlg>())
    , m_leftButtonDown([] { return bool(QGuiApplication::mouseButtons() & Qt::LeftButton); })
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setMouseTracking(true);
    m_ui->freqEdit->SetKeypad(this);
    for (QComboBox* list : {m_ui->displayList, m_ui->lineList1, m_ui->lineList2, m_ui->lineList3, m_ui->lineList4})
        for (int item = 1; item <= kItemCount; ++item)
            list->addItem(DisplayItemName(item));
    // Connected after the lists are filled, because adding the first item changes the current
    // index from -1 to 0 and would run the handlers.
    connect(m_ui->displayList, qOverload<int>(&QComboBox::currentIndexChanged), this, &CKeyPadDlg::OnDisplayItemChange);
    for (int line = 0; line < kLineCount; ++line)
        connect(LineList(line), qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, line](int index) { OnLineItemChange(line, index); });
    connect(m_ui->stationList, qOverload<int>(&QComboBox::currentIndexChanged), this, &CKeyPadDlg::OnStationChange);
    connect(m_ui->freqEdit, &QLineEdit::textChanged, this, &CKeyPadDlg::OnFrequencyChange);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
CKeyPadDlg::~CKeyPadDlg() = default;

QComboBox* CKeyPadDlg::LineList(int line) const
{
    QComboBox* const lists[kLineCount] = {m_ui->lineList1, m_ui->lineList2, m_ui->lineList3, m_ui->lineList4};
    return lists[line];
}

QLabel* CKeyPadDlg::LineText(int line) const
{
    QLabel* const texts[kLineCount] = {m_ui->lineText1, m_ui->lineText2, m_ui->lineText3, m_ui->lineText4};
    return texts[line];
}

// The line ids are consecutive: 1027 gives the second list and 1088 the fourth text. RUN,
// STOP/RESET and the arrows are painted areas without a widget, so their ids give null.
QWidget* CKeyPadDlg::Control(int id) const
{
    if (id >= IDC_LINE_1 && id < IDC_LINE_1 + kLineCount)
        return LineList(id - IDC_LINE_1);
    if (id >= IDC_LINE_TEXT_1 && id < IDC_LINE_TEXT_1 + kLineCount)
        return LineText(id - IDC_LINE_TEXT_1);
    switch (id) {
    case IDC_DISPLAY_ITEM: return m_ui->displayList;
    case IDC_STATION: return m_ui->stationList;
    case IDC_FREQUENCY: return m_ui->freqEdit;
    default: return nullptr;
    }
}

CFreqEdit* CKeyPadDlg::FrequencyEntry() const
{
    return m_ui->freqEdit;
}

void CKeyPadDlg::OnInitDialog()
{
    {
        const QSignalBlocker quiet(m_ui->displayList);
        m_ui->displayList->setCurrentIndex(m_mainItem);
    }
    for (int line = 0; line < kLineCount; ++line) {
        const QSignalBlocker quiet(LineList(line));
        LineList(line)->setCurrentIndex(m_lineItem[line]);
    }
    m_freqText = QStringLiteral("0.00");
    {
        const QSignalBlocker quiet(m_ui->freqEdit);
        m_ui->freqEdit->setText(m_freqText);
    }
    // The station must be known before polling starts, since every request of a tick is addressed
    // to it.
    m_station = FillStationList(m_ui->stationList, m_stationIndex);
    m_monitorReply.fill(0);
    StartPolling();
}

bool CKeyPadDlg::PollStep(const MonitorReply& reply)
{
    if (reply.Ok())
        return true;
    if (reply.outcome != MonitorOutcome::Other) {
        // Polling stops before the message, so that no further tick runs into the same failure
        // while it is shown. The outcome Other leaves polling on, and the next tick tries again.
        HaltPolling();
        ShowOutcome(reply.outcome);
    }
    return false;
}

bool CKeyPadDlg::SendDragFrequency()
{
    const QString text = m_ui->freqEdit->text();
    const long long value = KeypadFrequencyValue(text);
    // The drag ends before any message or request, so a tick that comes in meanwhile does not send
    // the same frequency twice.
    m_bDragging = false;
    update(Keypad::kKnobArea);
    if (!m_bFreqSourceComm) {
        ShowMessage(LoadString(IDS_FREQUENCY_COMMAND_SOURCE_SELECTION_ERROR));
        return false;
    }
    // The entry may have been typed into during the drag: nothing outside the limits goes out.
    if (value < m_lowerLimit || value > m_upperLimit) {
        ShowMessage(LoadString(IDS_FREQUENCY_VALUE_BEYOND_THE_RANGE));
        return false;
    }
    return PollStep(SendMonitorRequest(Link(), MonitorRequest::WriteFrequencyDirect, m_station, quint16(value)));
}

void CKeyPadDlg::OnTimer()
{
    // The release is noticed here by asking for the button state. The order of the tests matters:
    // SendDragFrequency runs only for a drag whose button is up, and its false ends the tick. It
    // checks against the source and limits of an earlier tick, as this one has read nothing yet.
    if (m_bDragging && !m_leftButtonDown() && !SendDragFrequency())
        return;
    const MonitorReply status = SendMonitorRequest(Link(), MonitorRequest::ReadStatusWord, m_station);
    if (!PollStep(status))
        return;
    m_statusWord = status.Register(0);
    const MonitorReply sources = SendMonitorRequest(Link(), MonitorRequest::ReadCommandSources, m_station);
    if (!PollStep(sources))
        return;
    m_runSourceValue = sources.Register(0);
    // The block starts at 00-02, so 00-05 is three registers further on.
    m_freqSourceValue = sources.Register(3);
    m_bRunSourceComm = m_runSourceValue == kRunFromLink;
    m_bFreqSourceComm = m_freqSourceValue == kFreqFromLink;
    const MonitorReply limits = SendMonitorRequest(Link(), MonitorRequest::ReadFrequencyLimits, m_station);
    if (!PollStep(limits))
        return;
    m_upperLimit = limits.Register(0);
    m_lowerLimit = limits.Register(1);
    const MonitorReply monitor = SendMonitorRequest(Link(), MonitorRequest::ReadMonitorBlock, m_station);
    if (!PollStep(monitor))
        return;
    m_monitorReply = monitor.bytes;
    // Points into the member copy, since the reply itself goes away with this tick. It stays null
    // until the first complete tick, which is how RefreshLines and DisplayText know there is
    // nothing to show.
    m_pMonitorData = m_monitorReply.data();
    // Placed only now because the position needs both the limits and the monitor block just read.
    if (m_bSyncKnob || m_ui->freqEdit->m_bSent)
        PlaceKnob();
    RefreshLines();
    update(Keypad::kSourceLampArea);
    update(Keypad::kFaceArea);
}

void CKeyPadDlg::PlaceKnob()
{
    int v = MonitorBlockRegister(m_pMonitorData, 1);
    // After a send, a frequency outside the limits is replaced by 0. The first placement takes the
    // register as it was read.
    if (!m_bSyncKnob && (v < m_lowerLimit || v > m_upperLimit))
        v = 0;
    m_bDragging = true;
    ApplyDrag(Keypad::PlacementPoint(v, m_lowerLimit, m_upperLimit));
    // Both flags are cleared only after ApplyDrag, which leaves the entry's text alone while
    // either is set. Cleared earlier, the placement would overwrite what the user typed with the
    // knob's own text.
    m_bSyncKnob = false;
    m_ui->freqEdit->m_bSent = false;
    m_bDragging = false;
}

void CKeyPadDlg::ApplyDrag(QPoint point)
{
    const Keypad::Drag drag = Keypad::DragTo(point, m_lowerLimit, m_upperLimit);
    if (drag.effect == Keypad::Drag::PointerUp || drag.effect == Keypad::Drag::Turn)
        m_pointer = drag.pointer;
    // PointerUp moves the pointer only, while Turn also fills the entry. That setText emits
    // textChanged, so the knob's text passes through the typing filter too.
    if (drag.effect == Keypad::Drag::Turn && !m_bSyncKnob && !m_ui->freqEdit->m_bSent)
        m_ui->freqEdit->setText(drag.text);
    if (drag.effect != Keypad::Drag::None)
        update(Keypad::kKnobArea);
}

void CKeyPadDlg::OnMouseMove(QPoint point, bool leftButtonAlone)
{
    m_bPointerActive = true;
    if (!m_bDragging || !leftButtonAlone) {
        // A move with another button or a modifier key held freezes the knob and paints it red,
        // but m_bDragging stays set, so the drag can go on and is still sent at its end.
        m_bPointerActive = false;
        update(Keypad::kKnobArea);
        return;
    }
    ApplyDrag(point);
}

void CKeyPadDlg::OnLButtonDown(QPoint point)
{
    // The press starts the drag without turning the knob. Letting go without a move still sends
    // the entry's frequency on the next tick.
    if (Keypad::OnKnob(point)) {
        m_bDragging = true;
        m_bPointerActive = true;
        update(Keypad::kKnobArea);
    }
    const Keypad::Key key = Keypad::KeyAt(point);
    // Only RUN and STOP/RESET need the link as command source, judged by the last poll; the arrows
    // just change the displayed item.
    if ((key == Keypad::Key::Run || key == Keypad::Key::StopReset) && !m_bRunSourceComm) {
        ShowMessage(LoadString(IDS_RUN_COMMAND_SOURCE_SELECTION_ERROR));
        return;
    }
    // The keys act after the click, as commands the keypad posts to itself.
    switch (key) {
    case Keypad::Key::Run: QMetaObject::invokeMethod(this, &CKeyPadDlg::OnRun, Qt::QueuedConnection); break;
    case Keypad::Key::StopReset: QMetaObject::invokeMethod(this, &CKeyPadDlg::OnStopReset, Qt::QueuedConnection); break;
    case Keypad::Key::Up: QMetaObject::invokeMethod(this, &CKeyPadDlg::OnUp, Qt::QueuedConnection); break;
    case Keypad::Key::Down: QMetaObject::invokeMethod(this, &CKeyPadDlg::OnDown, Qt::QueuedConnection); break;
    case Keypad::Key::None: break;
    }
}

void CKeyPadDlg::WriteRunBit(bool run)
{
    // The word is read first so that its other bits survive the write: setting run turns 0x0012
    // into 0x0013.
    const MonitorReply read = SendMonitorRequest(Link(), MonitorRequest::ReadControlWord, m_station);
    if (!read.Ok()) {
        // Only a link failure stops the polling here; other failures just show their message.
        if (IsLinkFailure(read.outcome)) {
            m_bDragging = false;
            HaltPolling();
        }
        ShowOutcome(read.outcome);
        return;
    }
    const quint16 word = read.Register(0);
    if (bool(word & kRunBit) == run)
        return;
    const quint16 written = run ? quint16(word | kRunBit) : quint16(word & ~kRunBit);
    if (!SendMonitorRequest(Link(), MonitorRequest::WriteControlWord, m_station, written).Ok())
        ShowMessage(LoadString(run ? IDS_WRITE_RUN_COMMAND_ERROR : IDS_WRITE_STOP_COMMAND_ERROR));
}

void CKeyPadDlg::OnRun()
{
    WriteRunBit(true);
}

void CKeyPadDlg::OnStopReset()
{
    WriteRunBit(false);
}

void CKeyPadDlg::OnUp()
{
    const QSignalBlocker quiet(m_ui->displayList);
    // Wraps from the last item to the first: (10 + 1) % 11 is 0. The new item shows although the
    // signal is blocked, because DisplayText reads the list itself.
    m_ui->displayList->setCurrentIndex((m_ui->displayList->currentIndex() + 1) % kItemCount);
    update(Keypad::kFaceArea);
}

void CKeyPadDlg::OnDown()
{
    const QSignalBlocker quiet(m_ui->displayList);
    // Adding kItemCount keeps the sum from going negative: from index 0 it gives (0 + 11 - 1) %
    // 11, which is 10.
    m_ui->displayList->setCurrentIndex((m_ui->displayList->currentIndex() + kItemCount - 1) % kItemCount);
    update(Keypad::kFaceArea);
}

void CKeyPadDlg::OnDisplayItemChange(int index)
{
    m_mainItem = index;
    // The frequency can be typed only while the first item is displayed.
    m_ui->freqEdit->setEnabled(index == 0);
    update(Keypad::kFaceArea);
}

void CKeyPadDlg::OnLineItemChange(int line, int index)
{
    m_lineItem[line] = index;
    RefreshLines();
}

void CKeyPadDlg::OnStationChange(int index)
{
    m_stationIndex = index;
    // Takes effect with the next request; the lines and the LED display keep the last block read
    // until a tick completes.
    m_station = SelectedStation(m_ui->stationList);
}

void CKeyPadDlg::OnFrequencyChange()
{
    // The extra 0.001 guards against rounding at the limit: with a register of 5000, 50.00 passes
    // and 50.01 is refused.
    FilterFrequencyEntry(m_ui->freqEdit, m_freqText, m_upperLimit * 0.01 + 0.001);
}

void CKeyPadDlg::RefreshLines()
{
    if (!m_pMonitorData)
        return;
    for (int line = 0; line < kLineCount; ++line) {
        // List indexes start at 0 and items at 1, so the default index 1 of the first line shows
        // item 2.
        const int item = m_lineItem[line] + 1;
        LineText(line)->setText(KeypadLineText(item, MonitorBlockRegister(m_pMonitorData, item)));
    }
}

QString CKeyPadDlg::DisplayText() const
{
    if (!m_pMonitorData)
        return QString();
    const int item = m_ui->displayList->currentIndex() + 1;
    return KeypadDisplayText(item, MonitorBlockRegister(m_pMonitorData, item));
}

void CKeyPadDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The face goes first because everything else is drawn on top of it.
    p.drawPixmap(0, 0, KeypadPicture(IDB_KEYPAD_FACE));

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_bDragging && m_bPointerActive ? Qt::black : Qt::red);
    p.drawPolygon(m_pointer.data(), int(m_pointer.size()));
    p.setRenderHint(QPainter::Antialiasing, false);

    p.drawPixmap(Keypad::kRunSourceLamp, KeypadPicture(m_bRunSourceComm ? IDB_SOURCE_LIT : IDB_SOURCE_DARK));
    p.drawPixmap(Keypad::kFreqSourceLamp, KeypadPicture(m_bFreqSourceComm ? IDB_SOURCE_LIT : IDB_SOURCE_DARK));
    // Only the active direction is drawn, since the face already carries both lamps unlit.
    p.drawPixmap((m_statusWord & kReverseBit) ? Keypad::kReverseLamp : Keypad::kForwardLamp,
                 KeypadPicture(IDB_DIRECTION_LAMP));

    for (const Keypad::LedGlyph& glyph : Keypad::LedGlyphs(DisplayText()))
        p.drawPixmap(glyph.at, KeypadPicture(glyph.glyph == QLatin1Char('.') ? IDB_LED_POINT : DigitPicture(glyph.glyph)));
}

void CKeyPadDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CKeyPadDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QDialog::mouseDoubleClickEvent(event);
}

void CKeyPadDlg::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint(), event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier);
    QDialog::mouseMoveEvent(event);
}

// A line edit passes Enter on to its parent, so the key arrives here after the frequency entry has
// handled it.
void CKeyPadDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter never closes the keypad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
