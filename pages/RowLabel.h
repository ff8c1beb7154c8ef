#pragma once
// The name label of a page row. It draws nothing on its own: its page tells it whether it is lit
// (red) or plain (black) on every paint of the page, and it draws its text in the page's font,
// left aligned and vertically centred, clipped to its own window.
#include <QLabel>

class CRowLabel : public QLabel {
    Q_OBJECT
public:
    explicit CRowLabel(QWidget* parent = nullptr);

    // Draws the label red when highlight is exactly 1, black otherwise.
    void PaintLabel(int highlight);
    bool IsHighlighted() const { return m_highlight == 1; }
    QColor TextColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_highlight = 0;
};
