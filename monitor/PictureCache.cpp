/*
 * Looks a picture up by id and calls the painter only when none is kept.
 */
#include "PictureCache.h"

QPixmap PictureCache::Picture(int id)
{
    const auto found = m_pictures.constFind(id);
    if (found != m_pictures.constEnd())
        return *found;
    const QPixmap picture = m_paint(id);
    // A null picture is not stored, so the same id asks the painter again next time.
    if (!picture.isNull())
        m_pictures.insert(id, picture);
    return picture;
}
