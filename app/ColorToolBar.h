#pragma once
// The main frame's toolbar, with true-colour button images for the normal, hot (under the mouse)
// and disabled states, each taken from one bitmap of the resource set.
#include <QPixmap>
#include <QToolBar>
#include <array>
#include <vector>

class CColorToolBar : public QToolBar {
    Q_OBJECT
public:
    enum ImageListKind { NormalImages, HotImages, DisabledImages };

    explicit CColorToolBar(QWidget* parent = nullptr);

    // Cuts the bitmap into images buttonWidth pixels wide, in button order; pixels of
    // RGB(254,254,254) become transparent. False, with the state's images left as they were,
    // when the bitmap cannot be loaded or holds no whole image.
    bool SetColorImageList(ImageListKind kind, int bitmapId, int buttonWidth);

    // Adds a button for an action (its image is the next one of each list) or a separator.
    void AddButton(QAction* action);

    const std::vector<QPixmap>& Images(ImageListKind kind) const { return m_images[kind]; }

private:
    void ApplyImages();

    std::vector<QAction*> m_buttons;
    std::array<std::vector<QPixmap>, 3> m_images;
};
