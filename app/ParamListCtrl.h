#pragma once
// The report list of the parameter list view. The control draws every cell itself (the set-value
// cell green while its parameter carries a change mark) and, after each paint, an overlay: the one
// selected row white with black texts in a blue frame, and the group header names red. Typing
// keys, double-clicks on rows and right-button presses go to the parent view instead of the list.
#include <QFont>
#include <QPen>
#include <QTableWidget>

class CParamListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CParamListCtrl(QWidget* parent = nullptr);
    ~CParamListCtrl() override;

    // The list's own font: a serif face of 14 points cell height.
    const QFont& ListFont() const { return m_font; }

    // Appends a column with its title, alignment and width; columns cannot be resized or clicked.
    void InsertColumn(int column, const QString& title, Qt::Alignment alignment, int width);
    // Inserts an empty row at that index (appended past the end) with text in column 0; returns
    // the row's index, or -1 for a negative row.
    int InsertRow(int row, const QString& text);
    // False without change for a row or column outside the list.
    bool SetCellText(int row, int column, const QString& text);
    QString GetCellText(int row, int column) const;
    // Repaints one cell at once; nothing for a cell outside the list.
    void RedrawCell(int row, int column);
    void DeleteAllRows();
    // Selects and focuses the row; the other rows keep their selection.
    void SelectRow(int row);
    // The first selected row, or -1.
    int GetSelectedRow() const;
    int GetSelectedCount() const;
    int GetColumnCount() const { return columnCount(); }
    // The cell's rectangle in the list's viewport; false for a cell outside the list. Column 0
    // ends where column 1 begins.
    bool GetCellRect(int row, int column, QRect* rect) const;
    // Alignment of column 0: 0 left, 1 right, 2 centre; other values change nothing.
    void SetFirstColumnAlignment(int format);
    Qt::Alignment ColumnAlignment(int column) const;

    // Change mark of the parameter on a row, from the main frame; 0 without one.
    int RowChangeMark(int row) const;
    // The rows of the group headers, from the active project.
    std::vector<int> HeaderRows() const;

    int m_bOverlay = 1;     // the overlay is painted only while this is 1
    int m_clickedRow = 0;   // the row of the last click on a row

    static const QColor kMarkColour;

signals:
    // A left double-click on a row, at that point of the viewport.
    void RowDoubleClicked(const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void PaintOverlay();
    // Repaints the whole row, grid lines included, where the overlay draws its frame.
    void UpdateRow(int row);
    int RowAt(const QPoint& pos) const;

    QFont m_font;
    QPen m_selPen;
    Qt::Alignment m_col0Format = Qt::AlignLeft;
    bool m_leftPressed = false;
};
