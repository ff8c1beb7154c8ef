/*
 * Paints the keypad's pictures in code and hands them out by id. KeypadPicture asks a PictureCache
 * that is built on Paint, and Paint picks the drawing function for the id. The face holds what
 * does not change: body, keys, scale, knob cap, dark digit cells and unlit direction lamps. The
 * lit digits, lamps and points are separate pictures for laying over it, so their sizes and
 * positions have to agree with the face.
 */
#include "KeypadArtwork.h"

#include "KeypadGeometry.h"
#include "PictureCache.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
const QColor kLedOn(0xFF, 0x30, 0x20);
const QColor kLedBack(0x26, 0x08, 0x06);

constexpr double kPi = 3.14159265358979323846;
constexpr int kNoSegments = -1;   // a cell with every segment dark

// Segments a to g of a seven-segment digit, lit per digit.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

QPixmap Digit(int value)
{
    QPixmap digit(Keypad::kDigitSize);
    digit.fill(kLedBack);
    QPainter p(&digit);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = 25, h = 39, t = 4, m = 3;   // size, stroke, margin
    // The upright bars end on the centre lines of the flat ones: with h = 39 they run from 5 to
    // 19.5 and from 19.5 to 34. The order a to g has to match the bits of kSegments.
    const QRectF bars[7] = {
        {m + t / 2, m, w - 2 * m - t, t},                   // a top
        {w - m - t, m + t / 2, t, h / 2 - m - t / 2},       // b upper right
        {w - m - t, h / 2, t, h / 2 - m - t / 2},           // c lower right
        {m + t / 2, h - m - t, w - 2 * m - t, t},           // d bottom
        {m, h / 2, t, h / 2 - m - t / 2},                   // e lower left
        {m, m + t / 2, t, h / 2 - m - t / 2},               // f upper left
        {m + t / 2, h / 2 - t / 2, w - 2 * m - t, t},       // g middle
    };
    for (int s = 0; s < 7; ++s) {
        // The test for kNoSegments comes first, because its -1 would index before the table. Other
        // values must lie within 0 to 9.
        const bool lit = value != kNoSegments && (kSegments[value] & (1 << s));
        p.setPen(Qt::NoPen);
        // Unlit segments keep a fifth of the brightness, so they remain faintly visible as on a
        // real display.
        p.setBrush(lit ? kLedOn : kLedOn.darker(500));
        p.drawRoundedRect(bars[s], 1.5, 1.5);
    }
    return digit;
}

QPixmap Point()
{
    QPixmap point(Keypad::kPointSize);
    point.fill(kLedBack);
    QPainter p(&point);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kLedOn);
    p.drawEllipse(QRectF(2, 2, 6, 6));
    return point;
}

QPixmap DirectionLamp()
{
    QPixmap lamp(15, 9);
    // A new pixmap starts with undefined content; the transparent fill lets the face show around
    // the rounded corners.
    lamp.fill(Qt::transparent);
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x10, 0x10), 1));
    p.setBrush(QColor(0xFF, 0x40, 0x30));
    // The half-pixel offset centres the one-pixel outline on whole pixels, so it stays sharp and
    // inside the 15 x 9 picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, 14, 8), 3, 3);
    return lamp;
}

QPixmap SourceLamp(bool lit)
{
    QPixmap lamp(14, 14);
    lamp.fill(Qt::transparent);
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow is centred up and to the left of the lamp's own centre at (7, 7), which makes it
    // look lit from that side.
    QRadialGradient glow(QPointF(5, 5), 9);
    const QColor colour = lit ? QColor(0x30, 0xD0, 0x40) : QColor(0x5A, 0x60, 0x5A);
    glow.setColorAt(0, colour.lighter(160));
    glow.setColorAt(1, colour.darker(150));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(glow);
    p.drawEllipse(QRectF(1, 1, 12, 12));
    return lamp;
}

// Draws with the painter's current font and leaves its pen and brush changed, so the caller sets
// its own again before drawing on.
void Key(QPainter& p, const QRect& area, const QString& label, const QColor& colour)
{
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, colour.lighter(130));
    shade.setColorAt(1, colour.darker(120));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(shade);
    p.drawRoundedRect(area.adjusted(2, 2, -2, -2), 7, 7);
    p.setPen(Qt::white);
    p.drawText(area, Qt::AlignCenter, label);
}

QPixmap Face()
{
    QPixmap face(Keypad::kFaceArea.size());
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 300, 400);
    body.setColorAt(0, QColor(0x4A, 0x50, 0x58));
    body.setColorAt(1, QColor(0x2A, 0x2E, 0x34));
    // Covers the whole pixmap, including the corners outside the rounded body, which would
    // otherwise stay undefined.
    p.fillRect(face.rect(), QColor(0xD8, 0xDC, 0xE0));
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(8, 8, 284, 384), 16, 16);

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(QColor(0xE8, 0xE8, 0xE8));
    p.drawText(QRect(20, 18, 260, 24), Qt::AlignCenter, QStringLiteral("K740"));

    // The display window: five digit cells and their points.
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 2));
    p.setBrush(kLedBack);
    p.drawRoundedRect(QRect(56, 53, 184, 47), 4, 4);
    // The cells are painted dark here, so a position without a digit still shows its unlit
    // segments.
    for (int cell = 0; cell < Keypad::kCellCount; ++cell)
        p.drawPixmap(Keypad::kCellX[cell], Keypad::kCellY, Digit(kNoSegments));
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    p.drawText(QRect(Keypad::kForwardLamp.x() - 8, 112, 31, 12), Qt::AlignCenter, QStringLiteral("FWD"));
    p.drawText(QRect(Keypad::kReverseLamp.x() - 8, 112, 31, 12), Qt::AlignCenter, QStringLiteral("REV"));
    p.setBrush(QColor(0x50, 0x18, 0x14));
    p.setPen(Qt::NoPen);
    // Same offset and size as the shape in DirectionLamp, so a lit lamp drawn at this position
    // covers the unlit one exactly.
    p.drawRoundedRect(QRectF(Keypad::kForwardLamp.x() + 0.5, Keypad::kForwardLamp.y() + 0.5, 14, 8), 3, 3);
    p.drawRoundedRect(QRectF(Keypad::kReverseLamp.x() + 0.5, Keypad::kReverseLamp.y() + 0.5, 14, 8), 3, 3);

    // Keys: UP, DOWN, RUN and STOP/RESET where they answer clicks; MODE and ENT without an area.
    font.setPixelSize(12);
    p.setFont(font);
    const QColor grey(0x6A, 0x70, 0x78);
    // A QRect made from two points includes both corners, so this key is 68 x 43 pixels. The
    // picture does not react to clicks by itself; the area has to agree with what Keypad::KeyAt
    // answers.
    Key(p, QRect(QPoint(43, 137), QPoint(110, 179)), QStringLiteral("\u25B2"), grey);
    Key(p, QRect(QPoint(43, 195), QPoint(110, 237)), QStringLiteral("\u25BC"), grey);
    Key(p, QRect(QPoint(112, 137), QPoint(179, 179)), QStringLiteral("MODE"), grey);
    Key(p, QRect(QPoint(112, 195), QPoint(179, 237)), QStringLiteral("ENT"), grey);
    Key(p, QRect(QPoint(43, 253), QPoint(110, 295)), QStringLiteral("RUN"), QColor(0x2E, 0x8B, 0x3E));
    Key(p, QRect(QPoint(112, 253), QPoint(179, 295)), QStringLiteral("STOP\nRESET"), QColor(0xB0, 0x28, 0x20));

    // The knob and its scale: 270 degrees clockwise from the lower left.
    const QPointF centre(Keypad::kKnobCentre);
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1.5));
    for (int tick = 0; tick <= 10; ++tick) {
        // The angle is measured clockwise from straight down, in steps of 27 degrees. Tick 0 at 45
        // degrees points to the lower left, tick 5 at 180 straight up and tick 10 at 315 to the
        // lower right.
        const double psi = kPi / 4 + tick * (3 * kPi / 2) / 10;
        const QPointF u(-std::sin(psi), std::cos(psi));
        // Ticks 0, 5 and 10 are drawn longer, marking both ends and the middle.
        p.drawLine(centre + 30 * u, centre + (tick % 5 == 0 ? 37 : 34) * u);
    }
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(QRect(186, 228, 30, 12), Qt::AlignCenter, QStringLiteral("MIN"));
    p.drawText(QRect(250, 228, 30, 12), Qt::AlignCenter, QStringLiteral("MAX"));
    QRadialGradient cap(centre - QPointF(6, 6), 30);
    cap.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
    cap.setColorAt(1, QColor(0x90, 0x94, 0x98));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(cap);
    // Only the cap belongs to the face; the pointer moves, so the dialog draws it at each repaint.
    p.drawEllipse(QRectF(Keypad::kKnobArea).adjusted(0.5, 0.5, -0.5, -0.5));
    return face;
}

QPixmap Paint(int id)
{
    if (id == IDB_DIGIT_0)
        return Digit(0);
    // The ids of digits 1 to 9 are consecutive, while 0 has an id of its own. An id that is not
    // known gives a null pixmap.
    if (id >= IDB_DIGIT_1 && id < IDB_DIGIT_1 + 9)
        return Digit(id - IDB_DIGIT_1 + 1);
    switch (id) {
    case IDB_KEYPAD_FACE: return Face();
    case IDB_LED_POINT: return Point();
    case IDB_DIRECTION_LAMP: return DirectionLamp();
    case IDB_SOURCE_DARK: return SourceLamp(false);
    case IDB_SOURCE_LIT: return SourceLamp(true);
    default: return QPixmap();
    }
}
} // namespace

// Expects a character from '0' to '9': '7' gives IDB_DIGIT_1 + 6, which Paint turns back into 7.
int DigitPicture(QChar digit)
{
    const int value = digit.unicode() - '0';
    return value == 0 ? IDB_DIGIT_0 : IDB_DIGIT_1 + value - 1;
}

QPixmap KeypadPicture(int id)
{
    // Created on the first call and not at program start, because pixmaps need a running
    // QGuiApplication.
    static PictureCache pictures(Paint);
    return pictures.Picture(id);
}
