#pragma once
// The printed listing drawn with a painter: positions in 0.1 mm from the top left corner of the
// printable area, y downwards, mapped onto the device's own resolution.
#include "ListingLayout.h"

#include <QFont>

class QPainter;

// The three fonts of the listing, made once with the view.
struct ListingFonts {
    QFont title;
    QFont heading;
    QFont row;
};

// A font of the given height and average character width in layout units: the first installed
// family of the list, stretched so that its average width is the one asked for (0 keeps it). The
// height is that of the characters, or with cellHeight that of the whole line cell.
QFont MakeListingFont(const QStringList& families, int height, int averageWidth, int weight, bool cellHeight = false);
ListingFonts MakeListingFonts();
// The fonts of the compare printout, in its dots.
ListingFonts MakeCompareFonts();

class CListingPainter : public IListingCanvas {
public:
    // Sets the painter's mapping to layout units of 1/unitsPerInch inch on its device (0.1 mm for
    // the listing).
    CListingPainter(QPainter& painter, const ListingFonts& fonts, double unitsPerInch = 254.0);

    // The printable width and height of the device in 0.1 mm, from its size in whole millimetres.
    int PageWidth() const;
    int PageHeight() const;
    // The printable width and height in layout units.
    int DeviceWidth() const;
    int DeviceHeight() const;

    void Text(ListingFont font, ListingAlign align, int x, int y, const QString& text) override;
    void Line(int x1, int y1, int x2, int y2) override;

private:
    QPainter& m_painter;
    const ListingFonts& m_fonts;
    double m_unitsPerInch;
};
