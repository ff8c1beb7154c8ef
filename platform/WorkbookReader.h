#pragma once
// Reads an Excel workbook file (.xlsx: a zip of XML parts) into a Workbook: every worksheet with
// its cells, shared strings, inline strings, formula results, numbers and booleans, sheets in the
// workbook's order whatever the order of their parts, rows and cells as sparse as the file has
// them. The zip is read with minizip from memory and the parts with QXmlStreamReader. Sizes are
// bounded before and while a part is inflated, so a zip bomb is refused instead of filling memory.
#include "Workbook.h"

#include <QByteArray>
#include <QString>
#include <functional>

enum class WorkbookReadError {
    None,
    CannotOpen,     // not a regular file, or unreadable
    NotWorkbook,    // not a zip, or a zip without a workbook part
    LegacyFormat,   // an Excel 97-2003 (.xls) file
    Damaged,        // a part is missing, fails its check or is not well-formed
    TooLarge,       // the file, a part, the parts together or the cells exceed the limits
    Refused,        // a sheet's header row is not what the caller reads (the reason is its own)
};

struct WorkbookReadResult {
    WorkbookReadError error = WorkbookReadError::None;
    QString refusal;   // for Refused, why
    Workbook book;
};

// The bounds of a read, and what the caller reads of the sheets. Each import of the program sets
// them from what its own workbook holds, so that a file far beyond that is refused early.
struct WorkbookReadLimits {
    qint64 fileBytes = 32 * 1024 * 1024;
    qint64 partBytes = 64 * 1024 * 1024;    // one inflated part
    qint64 totalBytes = 256 * 1024 * 1024;  // all inflated parts together
    int cells = 2000000;                    // all sheets together, shared strings counted too
    int sheets = 1024;
    // The sheets to read, by name; the others are passed over unread. Every sheet when unset.
    std::function<bool(const QString& name)> wantSheet;
    // Asked of each sheet read once its first row that holds cells is read, before the rows below
    // it: an empty text goes on, any other text refuses the workbook (Refused) for that reason.
    std::function<QString(const WorkbookSheet& sheet)> checkHeader;
};

WorkbookReadResult ReadWorkbook(const QByteArray& bytes, const WorkbookReadLimits& limits = {});
WorkbookReadResult ReadWorkbookFile(const QString& path, const WorkbookReadLimits& limits = {});

// The message of a read error from the loaded string table; empty for None, and for Refused,
// whose reason the result holds.
QString WorkbookReadErrorText(WorkbookReadError error);

// The name of the workbook reader that this program installs.
extern const char* const kWorkbookReaderName;
// The full name of the first installed workbook reader whose name contains searchText
// (case-sensitive), or an empty text. Callers ask for "Excel" or "*.xlsx".
QString FindExcelDriver(const QString& searchText);
