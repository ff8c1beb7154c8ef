#pragma once
// The graph picture as a Windows bitmap file: 32 bits a pixel (blue, green, red and a zero byte),
// rows bottom-up, no compression, whatever the display's depth.
#include <QByteArray>
#include <QImage>

constexpr int kBitmapHeaderBytes = 54;

QByteArray Bitmap32File(const QImage& picture);
