/*
 * Sets up a single-column tree without a header, keeps one number per item in its user data, and
 * splits mouse presses into silent right clicks and announced left clicks.
 */
#include "CJTreeCtrl.h"

#include <QHeaderView>
#include <QMouseEvent>

CCJTreeCtrl::CCJTreeCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Long item texts scroll sideways instead of being cut.
    setTextElideMode(Qt::ElideNone);
    // The column grows to its widest text; stretched to the view instead, it would leave nothing
    // to scroll sideways.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
}

int CCJTreeCtrl::ItemData(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

QTreeWidgetItem* CCJTreeCtrl::InsertItem(const QString& text, int data, QTreeWidgetItem* parent)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, data);
    return item;
}

void CCJTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // A right press beside the items finds none here and leaves the current item as it was.
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}
