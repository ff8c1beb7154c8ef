#pragma once
// The graph's colours, given as colour references: 0x00BBGGRR.
#include <QColor>
#include <QtGlobal>

constexpr QRgb FromColorRef(quint32 ref)
{
    return qRgb(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// Pens, names, values and readouts of the yellow, green, red and blue curve.
constexpr QRgb kCurveColor[4] = {FromColorRef(0x28E6FF), FromColorRef(0x00FF00), FromColorRef(0x0000FF),
                                 FromColorRef(0xFFFF00)};
// The yellow curve's scale texts alone.
constexpr QRgb kYellowScaleColor = FromColorRef(0x00FFFF);
constexpr QRgb kBackColor = FromColorRef(0x330000);     // client background
constexpr QRgb kFrameColor = FromColorRef(0x442222);    // framed area
constexpr QRgb kBlackColor = FromColorRef(0x000000);    // plot and value boxes
constexpr QRgb kGridColor = FromColorRef(0xC0C0C0);
constexpr QRgb kLightColor = FromColorRef(0xFFFFFF);
constexpr QRgb kShadowColor = FromColorRef(0x555555);
constexpr QRgb kSpanButtonColor = FromColorRef(0xC0C0C0);
constexpr QRgb kSpanButtonHoverColor = FromColorRef(0x00FF00);
