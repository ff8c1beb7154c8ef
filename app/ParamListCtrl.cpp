/*
 * Shows the parameter table and draws it in two layers. A delegate paints the cells, then
 * PaintOverlay draws over the finished table: red header names and a white, framed selected row,
 * as long as exactly one row is selected. Change marks and header rows are asked of the main frame
 * and its document at paint time, so the list keeps no copy of them. The mouse and key handlers
 * replace much of Qt's own selection behaviour and leave other input to the parent. Since the
 * overlay reaches across cells, selection changes repaint whole rows and scrolling the whole
 * viewport.
 */
#include "ParamListCtrl.h"

#include "M380Doc.h"
#include "MainFrm.h"
#include "ParamListRows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

const QColor CParamListCtrl::kMarkColour(0, 240, 0);

namespace {
constexpr int kSetValueColumn = 3;
const QColor kSelFrameColour(10, 34, 192);
const QColor kHeaderNameColour(255, 0, 0);

constexpr int kCellTextFlags = Qt::AlignVCenter | Qt::TextSingleLine;

void DrawCellText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment)
{
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, static_cast<int>(alignment) | kCellTextFlags, shown);
}

// Draws each cell: background and text in the palette's colours, the selected row highlighted
// while the list has the focus, and a marked set value on green.
class ParamCellDelegate : public QStyledItemDelegate {
public:
    explicit ParamCellDelegate(CParamListCtrl* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = m_list->palette();
        QColor text = palette.color(QPalette::Text);
        QColor back = palette.color(QPalette::Base);
        // The order of the two tests matters: a focused selection overrides the green mark, which
        // PaintOverlay paints again when it is active.
        if (index.column() == kSetValueColumn && m_list->RowChangeMark(index.row()))
            back = CParamListCtrl::kMarkColour;
        if ((option.state & QStyle::State_Selected) && m_list->hasFocus()) {
            text = palette.color(QPalette::HighlightedText);
            back = palette.color(QPalette::Highlight);
        }
        painter->save();
        painter->fillRect(option.rect, back);
        const QString value = index.data(Qt::DisplayRole).toString();
        if (!value.isEmpty()) {
            painter->setFont(m_list->ListFont());
            painter->setPen(text);
            DrawCellText(*painter, option.rect, value, m_list->ColumnAlignment(index.column()));
        }
        painter->restore();
    }

private:
    CParamListCtrl* m_list;
};

// The font height for a cell height in pixels: the largest pixel size whose line fits.
QFont ListFontFor(int cellHeight)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setWeight(QFont::Normal);
    // A line is usually taller than the font's pixel size, so the search starts at the cell height
    // and steps down, stopping at 1. At 96 dpi the constructor passes 140 * 96 / 720 = 18.
    int size = std::max(cellHeight, 1);
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--size);
    return font;
}
} // namespace

CParamListCtrl::CParamListCtrl(QWidget* parent)
    : QTableWidget(parent)
    , m_selPen(kSelFrameColour, 1, Qt::SolidLine)
{
    // 14 points of cell height.
    m_font = ListFontFor(140 * logicalDpiY() / 720);
    setFont(m_font);
    // setItemDelegate() does not take ownership; the list owns the delegate as its parent.
    setItemDelegate(new ParamCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(m_font).height() + 3);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    // Without this the style's minimum could widen narrow columns.
    header->setMinimumSectionSize(0);
}

CParamListCtrl::~CParamListCtrl() = default;

// The alignment is stored in the header item, where ColumnAlignment later reads it for the cells.
// Column 0 uses m_col0Format instead. A position outside the table is moved to the nearest end.
void CParamListCtrl::InsertColumn(int column, const QString& title, Qt::Alignment alignment, int width)
{
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    auto* item = new QTableWidgetItem(title);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, item);
    setColumnWidth(column, width);
}

// Returns the row actually used: with 5 rows, a request for row 99 appends and returns 5, while a
// negative row returns -1. Cells are made for the columns present now; SetCellText makes those of
// later columns on demand.
int CParamListCtrl::InsertRow(int row, const QString& text)
{
    if (row < 0)
        return -1;
    row = std::min(row, rowCount());
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        auto* item = new QTableWidgetItem(column == 0 ? text : QString());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, item);
    }
    return row;
}

bool CParamListCtrl::SetCellText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    }
    cell->setText(text);
    RedrawCell(row, column);
    return true;
}

QString CParamListCtrl::GetCellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CParamListCtrl::RedrawCell(int row, int column)
{
    QRect rect;
    if (!GetCellRect(row, column, &rect))
        return;
    // repaint() draws at once instead of waiting for the event loop, so a value shows even while
    // the caller is still busy.
    viewport()->repaint(rect);
}

void CParamListCtrl::DeleteAllRows()
{
    setRowCount(0);
}

// Adds the row to the selection without clearing it, so a caller that wants this row alone clears
// first. The current cell then moves with NoUpdate, which leaves that selection as it is; column 1
// is used if there is one.
void CParamListCtrl::SelectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(model()->index(row, std::min(1, columnCount() - 1)), QItemSelectionModel::NoUpdate);
}

int CParamListCtrl::GetSelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows() promises no order, so the topmost row is searched for.
    int first = -1;
    for (const QModelIndex& index : rows)
        first = first < 0 ? index.row() : std::min(first, index.row());
    return first;
}

int CParamListCtrl::GetSelectedCount() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

bool CParamListCtrl::GetCellRect(int row, int column, QRect* rect) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    QRect cell(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column), rowHeight(row));
    if (column == 0 && columnCount() >= 2)
        cell.setRight(columnViewportPosition(1) - 1);
    *rect = cell;
    return true;
}

void CParamListCtrl::SetFirstColumnAlignment(int format)
{
    switch (format) {
    case 0:
        m_col0Format = Qt::AlignLeft;
        break;
    case 1:
        m_col0Format = Qt::AlignRight;
        break;
    case 2:
        m_col0Format = Qt::AlignHCenter;
        break;
    default:
        break;
    }
}

Qt::Alignment CParamListCtrl::ColumnAlignment(int column) const
{
    if (column == 0)
        return m_col0Format;
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    // The mask drops the vertical flag that InsertColumn added, as DrawCellText supplies its own.
    return header ? Qt::Alignment(header->textAlignment()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
}

int CParamListCtrl::RowChangeMark(int row) const
{
    const CMainFrame* frame = MainFrame();
    return frame ? frame->GetRowChangeMark(row) : 0;
}

std::vector<int> CParamListCtrl::HeaderRows() const
{
    const CMainFrame* frame = MainFrame();
    const CM380Doc* document = frame ? frame->GetActiveDocument() : nullptr;
    return document ? ::HeaderRows(*document, frame->m_currentGroup) : std::vector<int>{};
}

void CParamListCtrl::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    PaintOverlay();
}

// Works whether or not the list has the focus. Column 0 lies outside the white row and keeps the
// background the delegate gave it.
void CParamListCtrl::PaintOverlay()
{
    if (m_bOverlay != 1 || GetSelectedCount() != 1)
        return;
    const int selected = GetSelectedRow();
    if (selected < 0 || selected >= rowCount() || columnCount() < 2)
        return;

    QPainter painter(viewport());
    painter.setFont(m_font);
    const int last = columnCount() - 1;
    const int top = rowViewportPosition(selected);
    // QRect takes inclusive corners, hence the - 1: a row at top 40 with height 20 ends at 59.
    const QRect row(QPoint(columnViewportPosition(1), top),
                    QPoint(columnViewportPosition(last) + columnWidth(last) - 1, top + rowHeight(selected) - 1));
    // A row whose top is scrolled off gets no frame or white background, but the header names are
    // still drawn.
    const bool visible = top >= 0;
    if (visible) {
        painter.fillRect(row, Qt::white);
        // The white fill has just covered the delegate's green, so the mark is painted again at
        // the right end of the row. This position fits while the set value column is the last one.
        if (columnCount() > kSetValueColumn && RowChangeMark(selected)) {
            const int width = columnWidth(kSetValueColumn);
            painter.fillRect(QRect(row.right() + 1 - width, row.top(), width, row.height()), kMarkColour);
        }
    }

    // Header names in red on white, from the top visible row down.
    const std::vector<int> headers = HeaderRows();
    const int firstVisible = rowAt(0);
    // rowAt() gives -1 when the rows end above the bottom of the viewport; the loop then applies
    // no last-row limit.
    const int lastVisible = rowAt(viewport()->height() - 1);
    for (int header : headers) {
        if (header < firstVisible || header >= rowCount() || (lastVisible >= 0 && header > lastVisible))
            continue;
        QRect label;
        GetCellRect(header, 1, &label);
        const QString name = GetCellText(header, 1);
        const QRect textBox(label.topLeft(), QSize(std::min(painter.fontMetrics().horizontalAdvance(name), label.width()),
                                                    label.height() - 1));
        // The white box hides the name already drawn by the delegate, so the red text does not mix
        // with it.
        painter.fillRect(textBox, Qt::white);
        painter.setPen(kHeaderNameColour);
        DrawCellText(painter, label, name, Qt::AlignLeft);
    }

    if (!visible)
        return;
    const bool isHeader = std::find(headers.begin(), headers.end(), selected) != headers.end();
    // A selected header row has its red name by now. On other rows the white fill has removed the
    // text, so it is written again.
    if (!isHeader) {
        painter.setPen(Qt::black);
        for (int column = 0; column < columnCount(); ++column) {
            QRect cell;
            GetCellRect(selected, column, &cell);
            const QString text = GetCellText(selected, column);
            if (!text.isEmpty())
                DrawCellText(painter, cell, text, ColumnAlignment(column));
        }
    }
    painter.setPen(m_selPen);
    painter.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen reaches one pixel past the rectangle's size, so it is shrunk
    // to keep the frame inside the row.
    painter.drawRect(row.adjusted(0, 0, -1, -1));
}

int CParamListCtrl::RowAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

void CParamListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The view has it.
        event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    // The base class is not called for the left button, so focus and selection are set here, and a
    // click with Ctrl or Shift selects a single row as well.
    setFocus(Qt::MouseFocusReason);
    const int row = RowAt(event->position().toPoint());
    if (row >= 0) {
        clearSelection();
        SelectRow(row);
    }
    // Pairs the release with its press. A double click does not set it, so the release that
    // follows one is ignored.
    m_leftPressed = true;
    event->accept();
}

void CParamListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_leftPressed) {
        event->ignore();
        return;
    }
    m_leftPressed = false;
    event->accept();
    if (GetSelectedCount() > 1)
        return;
    const int row = RowAt(event->position().toPoint());
    if (row >= 0) {
        m_clickedRow = row;
        SelectRow(row);
    } else {
        // A release off the rows selects the last clicked row again; SelectRow ignores it if that
        // row no longer exists.
        SelectRow(m_clickedRow);
    }
}

void CParamListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (RowAt(event->position().toPoint()) >= 0)
        emit RowDoubleClicked(event->position().toPoint());
}

void CParamListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // No drag selection: the press chose the row.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void CParamListCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool typing = (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Return || key == Qt::Key_Enter
                        || key == Qt::Key_Space || key == Qt::Key_Control || key == Qt::Key_Delete
                        || key == Qt::Key_Insert || key == Qt::Key_Shift;
    // Combinations with Ctrl go on to the table, so Ctrl+A can still select all rows.
    if (typing && !(event->modifiers() & Qt::ControlModifier)) {
        // Neither a search of the list nor a change of the selection: the view has the key.
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CParamListCtrl::UpdateRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The cells' own update leaves out the grid lines, where the frame's bottom and right edges lie.
    viewport()->update(QRect(0, rowViewportPosition(row) - 1, viewport()->width(), rowHeight(row) + 2));
}

void CParamListCtrl::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableWidget::selectionChanged(selected, deselected);
    // Both selections count: a row that loses the selection still shows its old frame until it is
    // redrawn.
    for (const QItemSelection* change : {&selected, &deselected})
        for (const QItemSelectionRange& range : *change)
            for (int row = range.top(); row <= range.bottom(); ++row)
                UpdateRow(row);
}

void CParamListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    UpdateRow(current.row());
    // When there was no current cell, previous is invalid; its row() is -1 and UpdateRow ignores
    // it.
    UpdateRow(previous.row());
}

void CParamListCtrl::scrollContentsBy(int dx, int dy)
{
    // The base class may scroll by shifting pixels already drawn, the overlay among them, so the
    // whole viewport is redrawn afterwards.
    QTableWidget::scrollContentsBy(dx, dy);
    // The overlay follows the rows.
    viewport()->update();
}
