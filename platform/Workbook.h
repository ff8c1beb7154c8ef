#pragma once
// A workbook as the program exchanges it: named sheets of cells addressed by row and column, both
// counted from 1 as a spreadsheet program shows them (A1 is row 1, column 1). A cell holds a text
// or a number; booleans and error values read from a file arrive as texts ("TRUE", "#N/A") marked
// as what they are.
#include <QString>
#include <map>
#include <utility>
#include <vector>

struct WorkbookCell {
    bool isNumber = false;
    double number = 0.0;
    QString text;   // for a number, its shortest form with up to 15 significant digits ("50", "0.1")
    bool isLogical = false;
    bool isError = false;
};

class WorkbookSheet {
public:
    // The largest sheet a spreadsheet program holds.
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    explicit WorkbookSheet(QString name = QString());

    const QString& Name() const { return m_name; }

    // Cells outside the sheet's limits are ignored.
    void SetText(int row, int column, const QString& text);
    void SetNumber(int row, int column, double value);
    void SetLogical(int row, int column, bool value);
    void SetError(int row, int column, const QString& text);

    // The cell there, or null when the sheet holds none.
    const WorkbookCell* Cell(int row, int column) const;
    // The cell's text (a number's text for a number); empty where the sheet holds no cell.
    QString Text(int row, int column) const;

    // Display width of a column in characters, for the writer; 0 leaves the program's default.
    void SetColumnWidth(int column, double width);
    const std::map<int, double>& ColumnWidths() const { return m_columnWidths; }

    // The rows that hold at least one cell, in increasing order.
    std::vector<int> Rows() const;
    // The cells by (row, column), in row order, then column order.
    const std::map<std::pair<int, int>, WorkbookCell>& Cells() const { return m_cells; }
    int CellCount() const { return static_cast<int>(m_cells.size()); }

    // The text form of a number: up to 15 significant digits, C-locale, no trailing zeros.
    static QString NumberText(double value);

private:
    static bool InSheet(int row, int column);
    // The cell there, made empty when the sheet holds none.
    WorkbookCell& CellAt(int row, int column);

    QString m_name;
    std::map<std::pair<int, int>, WorkbookCell> m_cells;
    std::map<int, double> m_columnWidths;
};

class Workbook {
public:
    // Appends a sheet and returns it (the reference stays valid until the next AddSheet).
    WorkbookSheet& AddSheet(const QString& name);
    // The sheet of that name (exact match), or null.
    const WorkbookSheet* Sheet(const QString& name) const;
    const std::vector<WorkbookSheet>& Sheets() const { return m_sheets; }

private:
    std::vector<WorkbookSheet> m_sheets;
};
