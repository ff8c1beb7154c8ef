/*
 * Converts between points on the knob, positions on its scale and frequencies, and works out where
 * glyphs go and what a click hits. DragTo turns a cursor point into a scale position, a frequency
 * text and a pointer triangle; PlacementPoint goes the other way, from a register value to a point
 * on the scale. The functions work from their arguments and constants alone, so they share no
 * changing state and need no order of calls.
 */
#include "KeypadGeometry.h"

#include "AsciiDigits.h"

#include <algorithm>
#include <cmath>

namespace Keypad {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kScale = 3 * kPi / 2;                    // 270 degrees
constexpr double kPlacementRadius = 30;
constexpr double kTipDistance = 22;
constexpr double kHalfSide = 5;                            // of the pointer's 10-pixel sides
const double kRightFloorTangent = std::sqrt(2.0) / 2;      // 35.26 degrees below the horizontal
const double kRightFloorAngle = std::atan(kRightFloorTangent);

QPoint Rounded(double x, double y)
{
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

// An equilateral triangle pointing from the centre along the unit vector (ux, uy).
Pointer TriangleAlong(double ux, double uy)
{
    const double cx = kKnobCentre.x();
    const double cy = kKnobCentre.y();
    // The triangle is 5 * sqrt(3), about 8.66, high, so its base lies about 13.34 from the centre.
    const double base = kTipDistance - kHalfSide * std::sqrt(3.0);
    const double mx = cx + base * ux;
    const double my = cy + base * uy;
    return {Rounded(cx + kTipDistance * ux, cy + kTipDistance * uy), Rounded(mx - kHalfSide * uy, my + kHalfSide * ux),
            Rounded(mx + kHalfSide * uy, my - kHalfSide * ux)};
}
} // namespace

Drag DragTo(QPoint point, quint16 lower, quint16 upper)
{
    Drag drag;
    const int dx = point.x() - kKnobCentre.x();
    const int dy = point.y() - kKnobCentre.y();
    // Settled before the division by dx below, which a vertical drag would make a division by
    // zero.
    if (dx == 0) {
        if (dy < 0) {
            drag.effect = Drag::PointerUp;
            drag.pointer = kPointerUp;
        }
        return drag;
    }
    if (point.y() > kDragFloor) {
        drag.effect = Drag::Repaint;
        return drag;
    }
    double t = std::fabs(double(dy) / dx);
    // Capping the slope below the horizontal makes the position end at 0 on the left and 1 on the
    // right.
    if (dy > 0)
        t = std::min(t, dx < 0 ? 1.0 : kRightFloorTangent);
    const double phi = std::atan(t);
    // Level left is 1/6, the top 1/2 and level right 5/6. With limits 0 and 5000, a point level
    // with the centre on the left gives phi 0, r 1/6 and the text 8.33.
    double r = 0;
    if (dx < 0)
        r = dy >= 0 ? std::fabs(1.0 / 6 - phi / kScale) : 1.0 / 6 + phi / kScale;
    else
        r = dy < 0 ? 5.0 / 6 - phi / kScale : 5.0 / 6 + phi / (6 * kRightFloorAngle);
    r = std::clamp(r, 0.0, 1.0);
    const int span = upper > lower ? upper - lower : 0;
    drag.effect = Drag::Turn;
    drag.position = r;
    drag.text = QString::asprintf("%.2f", (lower + r * span) * 0.01);
    drag.pointer = TriangleAlong(dx < 0 ? -std::cos(phi) : std::cos(phi), dy < 0 ? -std::sin(phi) : std::sin(phi));
    return drag;
}

QPoint PlacementPoint(int v, quint16 lower, quint16 upper)
{
    const float r = upper > lower ? std::clamp(float(v - lower) / float(upper - lower), 0.0f, 1.0f) : 0.0f;
    const double psi = kPi / 4 + double(r) * kScale;
    // The casts truncate: r 0 gives psi 45 degrees and offsets of 21.21, hence the point (210,
    // 214).
    return QPoint(int(kKnobCentre.x() - kPlacementRadius * std::sin(psi)),
                  int(kKnobCentre.y() + kPlacementRadius * std::cos(psi)));
}

std::vector<LedGlyph> LedGlyphs(const QString& text)
{
    std::vector<LedGlyph> glyphs;
    int cells = int(text.size());
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        const QChar c = text[i];
        // In "50.00" the last zeros take cells 1 and 2. The point has place 3 and goes to x 160;
        // lowering cells then puts the next 0 in cell 3 and the 5 in cell 4.
        const int place = cells - i;
        if (c == QLatin1Char('.')) {
            if (place >= 2 && place <= kCellCount)
                glyphs.push_back({c, QPoint(kPointX[place - 2], kPointY)});
            --cells;
        } else if (IsAsciiDigit(c) && place >= 1 && place <= kCellCount) {
            glyphs.push_back({c, QPoint(kCellX[place - 1], kCellY)});
        }
    }
    return glyphs;
}

bool OnKnob(QPoint point)
{
    const double rx = kKnobArea.width() / 2.0;
    const double ry = kKnobArea.height() / 2.0;
    const double x = (point.x() - (kKnobArea.left() + rx)) / rx;
    const double y = (point.y() - (kKnobArea.top() + ry)) / ry;
    return x * x + y * y <= 1.0;
}

Key KeyAt(QPoint point)
{
    // Both corners belong to a QRect built from two points, so x 110 still hits Run and x 112 is
    // the first of StopReset.
    const struct {
        QRect area;
        Key key;
    } keys[] = {
        {QRect(QPoint(43, 253), QPoint(110, 295)), Key::Run},
        {QRect(QPoint(112, 253), QPoint(179, 295)), Key::StopReset},
        {QRect(QPoint(43, 137), QPoint(110, 179)), Key::Up},
        {QRect(QPoint(43, 195), QPoint(110, 237)), Key::Down},
    };
    for (const auto& k : keys)
        if (k.area.contains(point))
            return k.key;
    return Key::None;
}

} // namespace Keypad
