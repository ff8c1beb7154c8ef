/*
 * Builds the printout fonts and draws text and lines through a painter scaled to layout units.
 * Font sizes are set in pixels, which the painter's scale turns into layout units, so the
 * constructor has to set that scale before Text or Line is used.
 */
#include "ListingPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

QFont MakeListingFont(const QStringList& families, int height, int averageWidth, int weight, bool cellHeight)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(height);
    if (cellHeight) {
        const QFontMetricsF cell(font);
        // Scales the size by wanted over measured height: 90 with a measured cell of 105 gives 77,
        // whose cell is about 90.
        if (cell.height() > 0.0)
            font.setPixelSize(std::max(1, int(std::lround(height * height / cell.height()))));
    }
    font.setWeight(QFont::Weight(weight));
    font.setStyleStrategy(QFont::PreferOutline);
    // Measured after size and weight, since both affect the width. A natural width of 20 with 16
    // asked for gives a stretch of 80 percent.
    const double natural = QFontMetricsF(font).averageCharWidth();
    if (averageWidth > 0 && natural > 0.0)
        font.setStretch(std::clamp(int(std::lround(100.0 * averageWidth / natural)), 1, 4000));
    return font;
}

ListingFonts MakeListingFonts()
{
    const QStringList mono{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")};
    const QStringList sans{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    return {MakeListingFont(mono, 48, 39, 700), MakeListingFont(sans, 36, 20, 500), MakeListingFont(mono, 30, 16, 400)};
}

ListingFonts MakeCompareFonts()
{
    const QStringList sans{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    return {MakeListingFont(sans, 90, 0, 700, true), MakeListingFont(sans, 70, 0, 700, true),
            MakeListingFont(sans, 70, 0, 400, true)};
}

// The painter and the fonts are held by reference and must outlive this object.
CListingPainter::CListingPainter(QPainter& painter, const ListingFonts& fonts, double unitsPerInch)
    : m_painter(painter)
    , m_fonts(fonts)
    , m_unitsPerInch(unitsPerInch)
{
    const QPaintDevice* device = painter.device();
    // Drops an earlier scale, which would otherwise multiply with the new one. At 600 dpi, 254
    // units become 600 device pixels.
    painter.resetTransform();
    painter.scale(device->logicalDpiX() / unitsPerInch, device->logicalDpiY() / unitsPerInch);
    // Width 0 makes a cosmetic pen, one device pixel wide whatever the scale.
    painter.setPen(QPen(Qt::black, 0));
}

int CListingPainter::PageWidth() const
{
    return 10 * m_painter.device()->widthMM();
}

int CListingPainter::PageHeight() const
{
    return 10 * m_painter.device()->heightMM();
}

int CListingPainter::DeviceWidth() const
{
    const QPaintDevice* device = m_painter.device();
    // Truncates: 4960 pixels at 600 dpi and 254 units per inch give 2099.
    return int(device->width() * m_unitsPerInch / device->logicalDpiX());
}

int CListingPainter::DeviceHeight() const
{
    const QPaintDevice* device = m_painter.device();
    return int(device->height() * m_unitsPerInch / device->logicalDpiY());
}

void CListingPainter::Text(ListingFont font, ListingAlign align, int x, int y, const QString& text)
{
    const QFont& chosen = font == ListingFont::Title ? m_fonts.title : font == ListingFont::Heading ? m_fonts.heading : m_fonts.row;
    const QFont previous = m_painter.font();
    m_painter.setFont(chosen);
    const QFontMetricsF metrics(chosen, m_painter.device());
    double left = x;
    if (align == ListingAlign::CentreTop)
        left -= metrics.horizontalAdvance(text) / 2.0;
    // drawText takes the baseline while y is the top of the text, hence the ascent. Centred text
    // 300 wide at x 1000 starts at 850.
    m_painter.drawText(QPointF(left, y + metrics.ascent()), text);
    m_painter.setFont(previous);
}

void CListingPainter::Line(int x1, int y1, int x2, int y2)
{
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}
