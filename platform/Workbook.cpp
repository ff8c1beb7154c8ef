/*
 * Keeps sheets as sorted maps from (row, column) to cell, so that walking a map gives row order.
 * The setters check the limits first and reach their cell through CellAt, which creates it on
 * demand, while Cell and Text only look and never add one.
 */
#include "Workbook.h"

#include <cmath>

WorkbookSheet::WorkbookSheet(QString name)
    : m_name(std::move(name))
{
}

bool WorkbookSheet::InSheet(int row, int column)
{
    return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
}

WorkbookCell& WorkbookSheet::CellAt(int row, int column)
{
    // Files and the program's own sheets give their cells in order: each lands at the end.
    const std::pair<int, int> place{row, column};
    // After (3, 2), the cell (3, 5) is appended without a search; (2, 9) or a second (3, 2) takes
    // the lookup below.
    if (m_cells.empty() || m_cells.rbegin()->first < place)
        return m_cells.emplace_hint(m_cells.end(), place, WorkbookCell())->second;
    return m_cells[place];
}

void WorkbookSheet::SetText(int row, int column, const QString& text)
{
    if (!InSheet(row, column))
        return;
    WorkbookCell& cell = CellAt(row, column);
    // Drops the number and the marks of an earlier value in this place.
    cell = WorkbookCell();
    cell.text = text;
}

void WorkbookSheet::SetNumber(int row, int column, double value)
{
    // Infinity and NaN are ignored too, and a cell already there keeps its value.
    if (!InSheet(row, column) || !std::isfinite(value))
        return;
    WorkbookCell& cell = CellAt(row, column);
    cell.isNumber = true;
    cell.number = value;
    cell.text = NumberText(value);
}

void WorkbookSheet::SetLogical(int row, int column, bool value)
{
    SetText(row, column, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    // The mark comes after SetText, which resets it. The limits are tested again because
    // operator[] would create a cell outside the sheet.
    if (InSheet(row, column))
        m_cells[{row, column}].isLogical = true;
}

void WorkbookSheet::SetError(int row, int column, const QString& text)
{
    SetText(row, column, text);
    if (InSheet(row, column))
        m_cells[{row, column}].isError = true;
}

const WorkbookCell* WorkbookSheet::Cell(int row, int column) const
{
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

QString WorkbookSheet::Text(int row, int column) const
{
    const WorkbookCell* cell = Cell(row, column);
    return cell ? cell->text : QString();
}

void WorkbookSheet::SetColumnWidth(int column, double width)
{
    if (column >= 1 && column <= kMaxColumns && width > 0)
        m_columnWidths[column] = width;
}

std::vector<int> WorkbookSheet::Rows() const
{
    std::vector<int> rows;
    for (const auto& entry : m_cells) {
        // Cells of one row are neighbours in the map, so comparing with the last row is enough:
        // (1, 1), (1, 3), (4, 2) gives 1, 4.
        if (rows.empty() || rows.back() != entry.first.first)
            rows.push_back(entry.first.first);
    }
    return rows;
}

QString WorkbookSheet::NumberText(double value)
{
    // QString::number is locale-independent; 'g' drops trailing zeros.
    return QString::number(value, 'g', 15);
}

WorkbookSheet& Workbook::AddSheet(const QString& name)
{
    // Growing the vector may move the sheets, which ends earlier references.
    m_sheets.emplace_back(name);
    return m_sheets.back();
}

const WorkbookSheet* Workbook::Sheet(const QString& name) const
{
    // Names may repeat; the first one added is found.
    for (const WorkbookSheet& sheet : m_sheets) {
        if (sheet.Name() == name)
            return &sheet;
    }
    return nullptr;
}
