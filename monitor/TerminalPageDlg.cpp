/*
 * Reads one terminal word per tick and paints a green lamp for each set bit that the table lists.
 * OnTimer keeps the last good word when Judge refuses a reply, and paintEvent draws from that word
 * alone.
 */
#include "TerminalPageDlg.h"

#include "FrameState.h"
#include "MonitorArtwork.h"
#include "MonitorRequests.h"
#include "ui_TerminalPageDlg.h"

#include <QPainter>

namespace {
constexpr int kLampY = 320;

// Bit of the terminal word and the x of its lamp: S1 to S4, then the relay R1.
const struct {
    int bit;
    int x;
} kTerminalLamps[] = {{0, 305}, {1, 335}, {2, 365}, {3, 395}, {6, 251}};
} // namespace

CTerminalPageDlg::CTerminalPageDlg(QWidget* parent)
    : CMonitorPage(parent)
    , m_ui(std::make_unique<Ui::CTerminalPageDlg>())
{
    m_ui->setupUi(this);
    setFixedSize(711, 435);
    BindStationList(m_ui->stationList);
}

CTerminalPageDlg::~CTerminalPageDlg() = default;

void CTerminalPageDlg::OnTimer()
{
    const CFrameState* frame = FrameState();
    const MonitorReply reply =
        SendMonitorRequest(frame ? frame->Link() : nullptr, MonitorRequest::ReadTerminalWord, m_station);
    if (!Judge(reply))
        return;
    m_terminalWord = reply.Register(0);
    // Only this strip is repainted after a read, so a lamp placed outside kLampStrip would keep
    // its old look.
    update(kLampStrip);
}

void CTerminalPageDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(QRect(0, 0, 711, 435), MonitorPicture(IDB_TERMINAL_PAGE));
    // Before the first Start no word has been read, so only the background is shown.
    if (!ShowsLamps())
        return;
    const QPixmap lit = MonitorPicture(IDB_LAMP_GREEN);
    p.setOpacity(LampOpacity());
    for (const auto& lamp : kTerminalLamps)
        if (m_terminalWord & 0xFF & (1 << lamp.bit))
            p.drawPixmap(lamp.x, kLampY, lit);
}
