/*
 * Stores one highlight number and draws the text itself from it, bypassing QLabel's own painting.
 */
#include "RowLabel.h"

#include <QPainter>

CRowLabel::CRowLabel(QWidget* parent)
    : QLabel(parent)
{
}

void CRowLabel::PaintLabel(int highlight)
{
    // Without this return, each page paint would schedule another paint of the label even when
    // nothing changed.
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    update();
}

QColor CRowLabel::TextColor() const
{
    return m_highlight == 1 ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

void CRowLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = parentWidget() ? parentWidget()->font() : this->font();
    painter.setFont(font);
    painter.setPen(TextColor());
    QRect area = rect();
    area.setWidth(qMin(area.width(), QFontMetrics(font).horizontalAdvance(text())));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
