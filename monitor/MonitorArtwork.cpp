/*
 * Paints the lamps and the two page backgrounds in code and hands them out by id. MonitorPicture
 * asks a cache, which is given Paint as its painter; Paint picks the lamp colour or the page
 * function for the id. Both pages start from Background, draw frames with Box and put unlit lamps
 * at fixed places. Their labels are loaded while the page is being painted, so a kept page keeps
 * the wording it was painted with.
 */
#include "MonitorArtwork.h"

#include "PictureCache.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QPainter>
#include <QRadialGradient>

namespace {
constexpr int kPageWidth = 711;
constexpr int kPageHeight = 435;
constexpr int kLamp = 22;

const QColor kPanel(0xE8, 0xEC, 0xF1);
const QColor kFrame(0x7A, 0x86, 0x94);
const QColor kLabel(0x20, 0x28, 0x30);
const QColor kTitle(0x1E, 0x4E, 0x8C);

QPixmap Lamp(const QColor& lit)
{
    QPixmap lamp(kLamp, kLamp);
    // A new pixmap has undefined contents, so it is cleared first; the corners outside the circle
    // stay transparent.
    lamp.fill(Qt::transparent);
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the lamp's middle at (11, 11), which puts the highlight there
    // and the darkest colour at the lower right.
    QRadialGradient glow(QPointF(8, 8), 13);
    glow.setColorAt(0, lit.lighter(170));
    glow.setColorAt(0.5, lit);
    glow.setColorAt(1, lit.darker(160));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(glow);
    // The circle runs from 1.5 to 20.5; with half the pen's width on each side it covers 1 to 21
    // and is not cut off at the edge.
    p.drawEllipse(QRectF(1.5, 1.5, kLamp - 3, kLamp - 3));
    return lamp;
}

QPixmap DarkLamp()
{
    // Sharing Lamp gives the unlit lamp the same outline as the lit ones, so a lit lamp drawn at
    // the same place covers it exactly.
    return Lamp(QColor(0x70, 0x74, 0x78));
}

// A titled frame, its title on the top edge.
void Box(QPainter& p, const QRect& box, const QString& title)
{
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 6, 6);
    if (title.isEmpty())
        return;
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    // Measured after the bold font is set, so that the title fits. The strip is 18 high and starts
    // 9 above the frame: for a box at 92 it runs from 83 to 101, and filling it interrupts the
    // frame line behind the title.
    const QRect text(box.left() + 12, box.top() - 9, p.fontMetrics().horizontalAdvance(title) + 10, 18);
    p.fillRect(text, kPanel);
    p.setPen(kTitle);
    p.drawText(text, Qt::AlignCenter, title);
    // Back to the normal weight, because the callers go on to draw labels and measure row heights
    // with this painter.
    font.setBold(false);
    p.setFont(font);
}

// A label whose right edge ends at right, centred on the row of a lamp or value drawn at top.
void LabelLeftOf(QPainter& p, int right, int top, int height, const QString& text)
{
    p.setPen(kLabel);
    p.drawText(QRect(right - 200, top, 200, height), Qt::AlignRight | Qt::AlignVCenter, text);
}

void Label(QPainter& p, int left, int top, int height, const QString& text)
{
    p.setPen(kLabel);
    p.drawText(QRect(left, top, 260, height), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QPixmap Background()
{
    QPixmap page(kPageWidth, kPageHeight);
    page.fill(kPanel);
    return page;
}

QPixmap StatusPage()
{
    QPixmap page = Background();
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    const QPixmap dark = DarkLamp();

    Box(p, QRect(20, 92, 170, 180), LoadString(IDS_DRIVE_STATE));
    const struct { int y; unsigned text; } lamps[] = {
        {117, IDS_READY}, {141, IDS_FAULT}, {165, IDS_STOP}, {189, IDS_RUN}, {213, IDS_FORWARD}, {237, IDS_REVERSE},
    };
    // Labels end at 133 and lamps start at 143, a gap of 10. Rows are 24 apart for lamps 22 high,
    // so neighbours do not touch.
    for (const auto& lamp : lamps) {
        LabelLeftOf(p, 133, lamp.y, kLamp, LoadString(lamp.text));
        p.drawPixmap(143, lamp.y, dark);
    }

    Box(p, QRect(205, 92, 265, 180), LoadString(IDS_OUTPUT_VALUES));
    const int row = p.fontMetrics().height();
    const struct { int y; unsigned text; const char* unit; } values[] = {
        {119, IDS_SET_FREQUENCY_2, "Hz"}, {142, IDS_OUTPUT_FREQUENCY_2, "Hz"}, {167, IDS_OUTPUT_CURRENT_3, "A"}, {191, IDS_OUTPUT_VOLTAGE_3, "V"}, {215, IDS_DC_BUS_VOLTAGE, "V"},
    };
    for (const auto& value : values) {
        // The label ends at 362 and the unit starts at 432; the 70 pixels between them stay blank
        // on the background.
        LabelLeftOf(p, 362, value.y, row, LoadString(value.text));
        Label(p, 432, value.y, row, QLatin1String(value.unit));
    }

    Box(p, QRect(485, 92, 205, 180), LoadString(IDS_FAULT));
    p.drawPixmap(497, 117, dark);
    Label(p, 527, 117, kLamp, LoadString(IDS_FAULT));
    LabelLeftOf(p, 600, 142, row, LoadString(IDS_FAULT_CODE));

    Box(p, QRect(20, 292, 670, 110), LoadString(IDS_FAULT_DESCRIPTION));
    return page;
}

QPixmap TerminalPage()
{
    QPixmap page = Background();
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    const QPixmap dark = DarkLamp();

    Box(p, QRect(200, 200, 311, 190), LoadString(IDS_USER_TERMINALS));
    // The terminal block: a strip with one screw under each lamp.
    p.setPen(QPen(kFrame, 1));
    p.setBrush(QColor(0x3A, 0x7D, 0x4C));
    p.drawRoundedRect(QRect(235, 300, 190, 85), 4, 4);
    p.setPen(Qt::white);
    const struct { int x; const char* name; } terminals[] = {
        {251, "R1"}, {305, "S1"}, {335, "S2"}, {365, "S3"}, {395, "S4"},
    };
    for (const auto& terminal : terminals) {
        // The text area is 6 wider than the lamp on each side, so the name is centred over it. The
        // screw, 14 wide at an offset of 4, has the same middle, x + 11.
        p.drawText(QRect(terminal.x - 6, 302, kLamp + 12, 16), Qt::AlignCenter, QLatin1String(terminal.name));
        p.drawPixmap(terminal.x, 320, dark);
        p.setBrush(QColor(0xC8, 0xC8, 0xC8));
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
        p.drawEllipse(QRect(terminal.x + 4, 352, 14, 14));
        p.drawLine(terminal.x + 7, 359, terminal.x + 15, 359);
        // The screw changed the pen; the next terminal's name needs white again.
        p.setPen(Qt::white);
    }
    p.setPen(kLabel);
    p.drawText(QRect(215, 240, 80, 50), Qt::AlignCenter | Qt::TextWordWrap, LoadString(IDS_RELAY_OUTPUT));
    p.drawText(QRect(295, 240, 130, 50), Qt::AlignCenter | Qt::TextWordWrap, LoadString(IDS_DIGITAL_INPUTS));
    p.drawText(QRect(40, 405, 631, 24), Qt::AlignCenter, LoadString(IDS_A_LIT_LAMP_SHOWS_A));
    return page;
}

QPixmap Paint(int id)
{
    switch (id) {
    case IDB_LAMP_GREEN: return Lamp(QColor(0x20, 0xC0, 0x30));
    case IDB_LAMP_ORANGE: return Lamp(QColor(0xF0, 0x90, 0x10));
    case IDB_LAMP_RED: return Lamp(QColor(0xE0, 0x20, 0x20));
    case IDB_STATUS_PAGE: return StatusPage();
    case IDB_TERMINAL_PAGE: return TerminalPage();
    default: return QPixmap();
    }
}
} // namespace

QPixmap MonitorPicture(int id)
{
    // Built on the first call rather than at program start, as a QPixmap may only be made once the
    // GUI application exists.
    static PictureCache pictures(Paint);
    return pictures.Picture(id);
}
