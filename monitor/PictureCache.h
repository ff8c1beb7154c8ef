#pragma once
// Pictures painted by id on first use and kept for the rest of the run.
#include <QHash>
#include <QPixmap>

class PictureCache {
public:
    // Paints the picture of an id; a null pixmap for an id it does not know.
    using Painter = QPixmap (*)(int id);

    explicit PictureCache(Painter paint) : m_paint(paint) {}

    // The kept picture, or the painted one (kept unless it is null).
    QPixmap Picture(int id);

private:
    Painter m_paint;
    QHash<int, QPixmap> m_pictures;
};
