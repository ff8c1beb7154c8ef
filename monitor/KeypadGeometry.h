#pragma once
// The geometry of the keypad face, in client pixels: the knob and its pointer, the LED display's
// digit cells and the areas of the keys. Plain functions of their inputs, so that they can be
// checked against tables without a window.
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

namespace Keypad {

constexpr QPoint kKnobCentre{232, 193};
// The knob, its pointer and its repaint area: the ellipse inscribed in this rectangle.
constexpr QRect kKnobArea{QPoint(206, 168), QPoint(254, 212)};
// The pointer at the lower end of the scale, before the first placement.
constexpr std::array<QPoint, 3> kPointerStart{{{216, 208}, {219, 198}, {225, 206}}};
// The pointer straight up, where the scale's angle has no tangent.
constexpr std::array<QPoint, 3> kPointerUp{{{232, 171}, {227, 180}, {237, 180}}};
// Below this y a drag does not move the pointer.
constexpr int kDragFloor = 265;

// The face and the areas the poll repaints.
constexpr QRect kFaceArea{0, 0, 300, 400};
constexpr QRect kSourceLampArea{QPoint(330, 80), QPoint(359, 119)};
// Places of the two source lamps (00-02 and 00-05) and of the direction lamp under FWD and REV.
constexpr QPoint kRunSourceLamp{338, 78};
constexpr QPoint kFreqSourceLamp{338, 98};
constexpr QPoint kForwardLamp{120, 101};
constexpr QPoint kReverseLamp{165, 101};

using Pointer = std::array<QPoint, 3>;

// What a drag to a point does.
struct Drag {
    enum Effect {
        None,       // at or below the centre on its vertical: nothing
        Repaint,    // below the floor: the knob is repainted, nothing else
        PointerUp,  // straight above the centre: the fixed pointer, the frequency stays
        Turn,       // the pointer turns and the frequency follows
    };
    Effect effect = None;
    double position = 0;   // on the scale, 0 lower limit to 1 upper limit (Turn)
    QString text;          // the frequency in Hz, "%.2f" (Turn)
    Pointer pointer{};     // (PointerUp, Turn)
};

// The drag rule for a cursor at point, with the drive's limits in 0.01 Hz. The scale runs
// clockwise over 270 degrees from 45 degrees below the left horizontal, through the top, to 35.26
// degrees below the right horizontal. The frequency always lies between the two limits (it is the
// lower one when they are equal or in the wrong order), so a drag never divides by zero.
Drag DragTo(QPoint point, quint16 lower, quint16 upper);
// The point on the scale that a frequency register value v takes the pointer to; v outside the
// limits takes it to the nearer end, and equal limits to the lower end.
QPoint PlacementPoint(int v, quint16 lower, quint16 upper);

// Digit cells of the LED display, cell 1 the rightmost, and the places of the decimal points.
constexpr int kCellCount = 5;
constexpr int kCellX[kCellCount] = {205, 170, 135, 100, 65};
constexpr int kCellY = 59;
constexpr QSize kDigitSize{25, 39};
constexpr int kPointX[kCellCount - 1] = {195, 160, 125, 90};   // points 2 to 5
constexpr int kPointY = 85;
constexpr QSize kPointSize{10, 10};

struct LedGlyph {
    QChar glyph;   // a digit, or '.'
    QPoint at;
};
// What the display draws of a text, right-aligned: a point takes no cell of its own, and what
// does not fit in five cells is left out.
std::vector<LedGlyph> LedGlyphs(const QString& text);

enum class Key { None, Run, StopReset, Up, Down };
// The key under a point; the knob is tested apart (OnKnob) and does not hide a key.
Key KeyAt(QPoint point);
bool OnKnob(QPoint point);

} // namespace Keypad
