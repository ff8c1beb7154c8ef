#pragma once
// The project tree of the project window. Every left click, also one beside the items or on an
// expand button, is announced with Clicked() after the tree has handled it; the main frame then
// reads the selected item. A right click selects the item under it and nothing else.
#include <QTreeWidget>

class CCJTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CCJTreeCtrl(QWidget* parent = nullptr);

    // The item data number of an item (0 for none).
    static int ItemData(const QTreeWidgetItem* item);
    // Appends an item with that text and data under parent (at the top level without one).
    QTreeWidgetItem* InsertItem(const QString& text, int data, QTreeWidgetItem* parent = nullptr);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
