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

// A font of the given character height and average character width in 0.1 mm: the first installed
// family of the list, stretched so that its average width is the one asked for.
QFont MakeListingFont(const QStringList& families, int height, int averageWidth, int weight);
ListingFonts MakeListingFonts();

class CListingPainter : public IListingCanvas {
public:
    // Sets the painter's mapping to 0.1 mm on its device; the page takes the device's printable
    // size in whole millimetres.
    CListingPainter(QPainter& painter, const ListingFonts& fonts);

    // The printable width and height of the device in 0.1 mm.
    int PageWidth() const;
    int PageHeight() const;

    void Text(ListingFont font, ListingAlign align, int x, int y, const QString& text) override;
    void Line(int x1, int y1, int x2, int y2) override;

private:
    QPainter& m_painter;
    const ListingFonts& m_fonts;
};
