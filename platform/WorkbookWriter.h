#pragma once
// Writes a workbook as an Excel workbook file (.xlsx) through libxlsxwriter. Texts go into the
// shared-string table and numbers are written as numbers, as a spreadsheet program saves them.
#include <QString>

class Workbook;

enum class WorkbookWriteResult {
    Ok,
    BadSheetName,   // empty, longer than 31 characters, holding []:*?/\ or repeated
    WriteFailed,    // the file could not be written; a file already at the path is left as it was
};

// The file at path is replaced only once the whole workbook has been written.
WorkbookWriteResult WriteWorkbookFile(const Workbook& book, const QString& path);
