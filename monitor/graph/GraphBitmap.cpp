/*
 * Builds a complete bitmap file in memory: the picture is converted to 32 bits a pixel, a 54-byte
 * header is written at fixed offsets, and the pixels follow.
 */
#include "GraphBitmap.h"

#include <QtEndian>

namespace {
void Put16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Put32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}
} // namespace

QByteArray Bitmap32File(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // A picture of 100 by 50 pixels takes 20000 bytes, which makes a file of 20054. Rows need no
    // padding, as four bytes a pixel already end on a four-byte boundary.
    const quint32 imageBytes = quint32(4) * quint32(width) * quint32(height);
    // The zero fill supplies the header fields not written below, among them the compression
    // field, where 0 means uncompressed.
    QByteArray bytes(kBitmapHeaderBytes + int(imageBytes), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, kBitmapHeaderBytes + imageBytes);
    Put32(bytes, 10, kBitmapHeaderBytes);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, quint32(width));
    Put32(bytes, 22, quint32(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, 32);
    Put32(bytes, 34, imageBytes);
    char* out = bytes.data() + kBitmapHeaderBytes;
    // The positive height in the header announces bottom-up rows, so the last scan line goes out
    // first.
    for (int y = height - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *out++ = char(qBlue(row[x]));
            *out++ = char(qGreen(row[x]));
            *out++ = char(qRed(row[x]));
            *out++ = 0;
        }
    }
    return bytes;
}
