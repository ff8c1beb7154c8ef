/*
 * Reads the status block of the page's station on each tick and paints the result over a fixed
 * background picture. OnTimer stores the registers only after Judge accepts the reply, so a failed
 * poll leaves the previous values in place. paintEvent works from these members alone and sends no
 * request; ValueTexts and the two fault functions turn them into text at paint time.
 */
#include "StatusPageDlg.h"

#include "FrameState.h"
#include "MonitorArtwork.h"
#include "MonitorRequests.h"
#include "ui_StatusPageDlg.h"

#include <QPainter>

namespace {
constexpr int kLampX = 143;
constexpr int kValueX = 372;
// Rows of the values in the order of ValueTexts.
constexpr int kValueY[] = {119, 142, 167, 191, 215};

struct StatusLamp {
    QPoint at;
    quint16 bit;
    bool whenSet;
    int picture;
};

// A lamp is drawn when its bit equals whenSet. Bits 0x0001 and 0x0002 each have two entries with
// opposite whenSet, so exactly one lamp of each pair is lit.
const StatusLamp kLamps[] = {
    {{kLampX, 117}, 0x0004, true, IDB_LAMP_GREEN},   // ready
    {{kLampX, 141}, 0x0008, true, IDB_LAMP_RED},     // fault
    {{497, 117}, 0x0008, true, IDB_LAMP_RED},        // fault, beside the fault code
    {{kLampX, 165}, 0x0001, false, IDB_LAMP_ORANGE}, // stop
    {{kLampX, 189}, 0x0001, true, IDB_LAMP_RED},     // run
    {{kLampX, 213}, 0x0002, false, IDB_LAMP_GREEN},  // forward
    {{kLampX, 237}, 0x0002, true, IDB_LAMP_GREEN},   // reverse
};

// A text in a rectangle of its own extent with the top left corner at.
void TextAt(QPainter& p, const QPoint& at, const QString& text)
{
    const QRect box(at, p.fontMetrics().size(Qt::TextSingleLine, text));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
} // namespace

CStatusPageDlg::CStatusPageDlg(QWidget* parent)
    : CMonitorPage(parent)
    , m_ui(std::make_unique<Ui::CStatusPageDlg>())
{
    m_ui->setupUi(this);
    setFixedSize(711, 435);
    BindStationList(m_ui->stationList);
}

CStatusPageDlg::~CStatusPageDlg() = default;

void CStatusPageDlg::OnTimer()
{
    const CFrameState* frame = FrameState();
    const MonitorReply reply = SendMonitorRequest(frame ? frame->Link() : nullptr, MonitorRequest::ReadStatusBlock, m_station);
    if (!Judge(reply))
        return;
    m_statusWord = reply.Register(0);
    m_faultCode = reply.Register(1);
    // Register 2 of the reply is skipped: registers 3 to 7 fill m_values[0] to m_values[4].
    for (int i = 0; i < 5; ++i)
        m_values[i] = reply.Register(3 + i);
    update();
}

QStringList CStatusPageDlg::ValueTexts() const
{
    // The boxes do not follow register order: the current, m_values[4], comes third. Values 5000,
    // 4998, 2200, 311 and 35 give "50.00", "49.98", "3.5", "220.0" and "311".
    return {QString::asprintf("%.2f", m_values[0] * 0.01), QString::asprintf("%.2f", m_values[1] * 0.01),
            QString::asprintf("%.1f", m_values[4] * 0.1), QString::asprintf("%.1f", m_values[2] * 0.1),
            QString::asprintf("%d", m_values[3])};
}

QString CStatusPageDlg::FaultShortText() const
{
    QString shortText;
    // The call fills shortText and returns the description; this function uses the first,
    // FaultDescription the second. Without a frame both are empty.
    if (const CFrameState* frame = FrameState())
        frame->FaultTextFromCode(m_faultCode, shortText);
    return shortText;
}

QString CStatusPageDlg::FaultDescription() const
{
    QString shortText;
    const CFrameState* frame = FrameState();
    return frame ? frame->FaultTextFromCode(m_faultCode, shortText) : QString();
}

void CStatusPageDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, MonitorPicture(IDB_STATUS_PAGE));
    if (ShowsLamps()) {
        p.setOpacity(LampOpacity());
        // Only the low byte counts. A word of 0x0005 lights ready, run and forward: bits 0x0004
        // and 0x0001 are set and 0x0002 is clear.
        const quint16 low = m_statusWord & 0x00FF;
        for (const StatusLamp& lamp : kLamps)
            if (bool(low & lamp.bit) == lamp.whenSet)
                p.drawPixmap(lamp.at, MonitorPicture(lamp.picture));
        // The texts are drawn at full opacity; when the poll is stopped, ValueColor greys them
        // instead.
        p.setOpacity(1.0);
    }

    p.setFont(font());
    p.setPen(ValueColor(QColor(0, 0, 255)));
    const QStringList values = ValueTexts();
    // kValueY needs one row for each text that ValueTexts returns.
    for (int i = 0; i < values.size(); ++i)
        TextAt(p, {kValueX, kValueY[i]}, values[i]);

    p.setPen(ValueColor(QColor(255, 0, 0)));
    TextAt(p, {608, 142}, FaultShortText());
    TextAt(p, {42, 325}, FaultDescription());
}
