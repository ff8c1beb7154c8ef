/*
 * Builds the graph's fonts by pixel size. Two of the makers start from the wanted size and shrink
 * the font until its measured height or width fits.
 */
#include "GraphFonts.h"

#include <QFontMetrics>

QFont MakeGraphFont(const QStringList& families, int pixelSize, QFont::StyleHint hint)
{
    QFont font(families.front());
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

QFont CellHeightFont(const QStringList& families, int cellHeight, QFont::StyleHint hint)
{
    QFont font = MakeGraphFont(families, cellHeight, hint);
    // Each round measures the font as last set and takes off one pixel. The search ends at 6
    // pixels even if the cell is still too high, so the text never vanishes.
    for (int size = cellHeight; size > 6 && QFontMetrics(font).height() > cellHeight; --size)
        font.setPixelSize(size - 1);
    return font;
}

QFont FixedSysFont()
{
    QFont font = MakeGraphFont({QStringLiteral("FixedSys"), QStringLiteral("Liberation Mono")}, 16, QFont::TypeWriter);
    // Eight digits in 64 pixels are the 8-pixel cells; the width is measured, not the height, and
    // the search ends at 8 pixels.
    for (int size = 16; size > 8 && QFontMetrics(font).horizontalAdvance(QStringLiteral("00000000")) > 64; --size)
        font.setPixelSize(size - 1);
    return font;
}
