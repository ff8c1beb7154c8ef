#pragma once
// The graph's curve data as its files hold it: the four curves' item names, minimum and maximum
// texts, and the kept samples as value and time texts. A CSV file and a workbook carry it; both
// are checked whole before anything on screen changes.
#include "WorkbookReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

class CGraphCurves;
class Workbook;

struct GraphFileRow {
    QString values[4];
    QString timeText;   // "hh:mm:ss.mmm"
};

struct GraphFileData {
    QString itemName[4];
    QString minText[4];
    QString maxText[4];
    std::vector<GraphFileRow> rows;
};

// An import, of a CSV file or of a workbook, holds at most this many sample rows: at 10 samples
// a second, four spans of over 40 minutes.
constexpr int kMaxGraphFileRows = 100000;

// What the exports write: the plot's curve settings and its kept samples, oldest first.
GraphFileData GraphExportData(const CGraphCurves& curves);

// The CSV file's lines (texts in the legacy code page): an empty field and the names, "Min" and
// the minima, "Max" and the maxima, then "i,v0,v1,v2,v3,time" per sample.
QList<QByteArray> GraphCsvLines(const GraphFileData& data);
// The lines of a CSV file back into data; false when any line is not of its form (header lines
// of 5 fields, sample lines of 6, values that are numbers or empty, at most kMaxGraphFileRows).
bool ParseGraphCsv(const QList<QByteArray>& lines, GraphFileData* data);

// The workbook: sheet "GraphData", row 1 empty, row 2 "Index", the names and "Time", rows 3 and
// 4 "Min" and "Max" with the limits, then one row per sample from row 5, every cell a text.
Workbook GraphWorkbook(const GraphFileData& data);
// The bounds of a curve workbook: its one sheet of kMaxGraphFileRows samples under the header,
// in six columns, with texts as short as the export writes them; the other sheets are not read.
// A part past its byte bound is refused as it inflates, before any of its XML is read. The sheet
// is refused at its first row when that is not row 2 with "Index" in A and "Time" in F.
WorkbookReadLimits GraphWorkbookLimits();
// Reads the sheet back: rows 2 to 4 as the header, then sample rows up to the first whose first
// cell is empty. False when the sheet is missing or a row is not of its form, or when it holds
// more than kMaxGraphFileRows samples.
bool ParseGraphWorkbook(const Workbook& book, GraphFileData* data);

// A time text as the files hold it, in seconds since midnight: the hour before the first ":",
// the two characters after it as minutes, the two after the last ":" as seconds and the last
// three as milliseconds, each read as atoi reads it.
double GraphTimeSeconds(const QString& text, quint16 fields[4] = nullptr);

// Replaces the plot's curve settings and its whole store by the data; the time axis starts at
// the first row's time.
void ApplyGraphFileData(CGraphCurves& curves, const GraphFileData& data);
