/*
 * Cuts a bitmap strip into button images and pairs them with actions by position. Images and
 * buttons may arrive in either order, since both SetColorImageList and AddButton end in
 * ApplyImages, which rebuilds every icon.
 */
#include "ColorToolBar.h"

#include "ResourceSet.h"

#include <QAction>
#include <QIcon>
#include <QImage>

CColorToolBar::CColorToolBar(QWidget* parent)
    : QToolBar(parent)
{
}

bool CColorToolBar::SetColorImageList(ImageListKind kind, int bitmapId, int buttonWidth)
{
    QImage bitmap(ResourceSet::BitmapPath(bitmapId));
    if (bitmap.isNull() || buttonWidth <= 0 || bitmap.width() < buttonWidth || bitmap.height() <= 0)
        return false;
    // The loop below reads each pixel as one 32-bit QRgb, which holds only in this format; the
    // mask comparison then ignores the alpha byte.
    bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb maskColour = qRgb(254, 254, 254);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) == (maskColour & 0xFFFFFFu))
                line[x] = 0;
        }
    }
    std::vector<QPixmap> images;
    // A remainder too narrow for a button is dropped: 100 pixels at width 24 give images at 0, 24,
    // 48 and 72.
    for (int x = 0; x + buttonWidth <= bitmap.width(); x += buttonWidth)
        images.push_back(QPixmap::fromImage(bitmap.copy(x, 0, buttonWidth, bitmap.height())));
    m_images[kind] = std::move(images);
    setIconSize(QSize(buttonWidth, bitmap.height()));
    ApplyImages();
    return true;
}

void CColorToolBar::AddButton(QAction* action)
{
    if (!action) {
        // Separators stay out of m_buttons, so they use up no image.
        addSeparator();
        return;
    }
    addAction(action);
    m_buttons.push_back(action);
    ApplyImages();
}

void CColorToolBar::ApplyImages()
{
    // The order must match ImageListKind, whose values index both arrays.
    static const QIcon::Mode kModes[3] = {QIcon::Normal, QIcon::Active, QIcon::Disabled};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        QIcon icon;
        for (int kind = 0; kind < 3; ++kind) {
            if (i < m_images[kind].size())
                icon.addPixmap(m_images[kind][i], kModes[kind]);
        }
        m_buttons[i]->setIcon(icon);
    }
}
