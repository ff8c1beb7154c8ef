/*
 * Saves a Workbook by way of a draft. Sheet names are checked before any file is created, then
 * libxlsxwriter builds the draft in a temporary directory, and its bytes are read back and put at
 * the target path through QSaveFile. Each step returns its failure at once, so the target is
 * touched only by the final commit.
 */
#include "WorkbookWriter.h"

#include "Workbook.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {
constexpr int kMaxSheetName = 31;

bool ValidSheetName(const QString& name)
{
    static const QString kForbidden = QStringLiteral("[]:*?/\\");
    // The length is counted in UTF-16 units, so a character outside the basic plane uses two of
    // the 31.
    if (name.isEmpty() || name.size() > kMaxSheetName)
        return false;
    for (const QChar c : name) {
        if (kForbidden.contains(c))
            return false;
    }
    return true;
}

// Owns the libxlsxwriter workbook until it is closed (which also frees it).
class LxwWorkbook {
public:
    LxwWorkbook(const QByteArray& path, const QByteArray& tempDir)
        : m_tempDir(tempDir)
    {
        lxw_workbook_options options = {};
        options.tmpdir = m_tempDir.data();
        m_book = workbook_new_opt(path.constData(), &options);
    }
    ~LxwWorkbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    LxwWorkbook(const LxwWorkbook&) = delete;
    LxwWorkbook& operator=(const LxwWorkbook&) = delete;

    lxw_workbook* Get() const { return m_book; }
    bool Close()
    {
        // The member is cleared before closing because workbook_close frees the book even when it
        // fails; the destructor would otherwise close it a second time.
        lxw_workbook* book = m_book;
        m_book = nullptr;
        return book && workbook_close(book) == LXW_NO_ERROR;
    }

private:
    QByteArray m_tempDir;
    lxw_workbook* m_book = nullptr;
};

bool WriteSheet(lxw_workbook* book, const WorkbookSheet& sheet)
{
    lxw_worksheet* out = workbook_add_worksheet(book, sheet.Name().toUtf8().constData());
    if (!out)
        return false;
    for (const auto& [column, width] : sheet.ColumnWidths()) {
        // Workbook columns and rows count from 1, libxlsxwriter's from 0: the cell at row 3,
        // column 2 is written at (2, 1).
        const auto col = static_cast<lxw_col_t>(column - 1);
        if (worksheet_set_column(out, col, col, width, nullptr) != LXW_NO_ERROR)
            return false;
    }
    for (const auto& [place, cell] : sheet.Cells()) {
        const auto row = static_cast<lxw_row_t>(place.first - 1);
        const auto col = static_cast<lxw_col_t>(place.second - 1);
        // The library refuses a row or column beyond the sheet's limits and a text over 32767
        // characters, and one such cell fails the whole write.
        const lxw_error error = cell.isNumber
            ? worksheet_write_number(out, row, col, cell.number, nullptr)
            : worksheet_write_string(out, row, col, cell.text.toUtf8().constData(), nullptr);
        if (error != LXW_NO_ERROR)
            return false;
    }
    return true;
}
} // namespace

WorkbookWriteResult WriteWorkbookFile(const Workbook& book, const QString& path)
{
    QSet<QString> names;
    for (const WorkbookSheet& sheet : book.Sheets()) {
        // Names that differ only in case count as repeated, so "Data" and "DATA" in one book give
        // BadSheetName.
        const QString folded = sheet.Name().toCaseFolded();
        if (!ValidSheetName(sheet.Name()) || names.contains(folded))
            return WorkbookWriteResult::BadSheetName;
        names.insert(folded);
    }

    // libxlsxwriter writes by file name; it writes into a private directory first, so that the
    // file at path is replaced in one step or not at all.
    QTemporaryDir work;
    if (!work.isValid())
        return WorkbookWriteResult::WriteFailed;
    const QString draft = work.filePath(QStringLiteral("book.xlsx"));
    {
        LxwWorkbook out(QFile::encodeName(draft), QFile::encodeName(work.path()));
        if (!out.Get())
            return WorkbookWriteResult::WriteFailed;
        for (const WorkbookSheet& sheet : book.Sheets()) {
            if (!WriteSheet(out.Get(), sheet))
                return WorkbookWriteResult::WriteFailed;
        }
        // libxlsxwriter assembles the file on closing, so disk errors show up here and the draft
        // can't be read earlier.
        if (!out.Close())
            return WorkbookWriteResult::WriteFailed;
    }

    QFile written(draft);
    if (!written.open(QIODevice::ReadOnly))
        return WorkbookWriteResult::WriteFailed;
    const QByteArray bytes = written.readAll();
    QSaveFile file(path);
    // A short write or a failed commit leaves the target alone, since QSaveFile renames its own
    // temporary file over it only in commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return WorkbookWriteResult::WriteFailed;
    return WorkbookWriteResult::Ok;
}
