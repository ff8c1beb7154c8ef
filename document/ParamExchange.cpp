/*
 * Runs the four exports and imports of a parameter set from file choice to final message. An
 * export asks for a path, has the CSV or workbook module build the content from the document and
 * writes it. An import reads and parses the whole file into a list of ImportedValue records, and
 * only after every check has passed does it change the document, through ApplyValues, and set the
 * modified flag. The CSV import also resets the project's model and groups, while the workbook
 * import fills the groups the project already has. Failed reads, checks and writes end in a
 * message and false.
 */
#include "ParamExchange.h"

#include "CsvFile.h"
#include "FileDialogService.h"
#include "FrameState.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "ParamSetCsv.h"
#include "ParamSetWorkbook.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "WorkbookReader.h"
#include "WorkbookWriter.h"

#include <QDateTime>

namespace {
const QString kCsvExtension = QStringLiteral("*.csv");
const QString kWorkbookExtension = QStringLiteral("*.xlsx");

QString WithPath(unsigned id, const QString& path)
{
    return LoadString(id).replace(QLatin1String("%s"), path);
}

bool ChooseExportPath(const QString& filterFormat, const QString& extension, QString* path)
{
    FileDialogRequest request;
    request.save = true;
    // Every "%s" takes the extension, so "Export File(%s)|%s||" becomes "Export
    // File(*.xlsx)|*.xlsx||": once in the visible label, once as the pattern.
    request.filter = QString(filterFormat).replace(QLatin1String("%s"), extension);
    request.defaultExtension = extension;
    request.promptOverwrite = true;
    request.kind = FileKind::Parameters;
    request.projectPath = OpenProjectPath();
    return ChooseFilePath(request, path);
}

// Without withDefaults the factory values stay untouched. The CSV import needs that, because its
// records leave defaultValue empty and copying it would blank them. A record whose entry the
// document lacks is skipped.
void ApplyValues(CM380Doc& document, const std::vector<ImportedValue>& values, bool withDefaults)
{
    for (const ImportedValue& value : values) {
        ParamEntry* entry = document.Entry(value.group, value.number);
        if (!entry)
            continue;
        if (withDefaults)
            entry->defaultValue = value.defaultValue;
        entry->setValue = value.setValue;
    }
}
} // namespace

bool ExportCsv(const CM380Doc& document)
{
    QString path;
    // No path chosen ends the export without a message.
    if (!ChooseExportPath(LoadString(IDS_EXPORT_FILTER), kCsvExtension, &path))
        return false;
    const CFrameState* frame = FrameState();
    QString capacity;
    // Without a frame the model name stays empty and the file is still written. The capacity text
    // is filled in by the call but not used here.
    const QString modelName = frame ? frame->ModelNameFromCode(frame->m_projectModel, capacity) : QString();
    switch (WriteCsvFile(path, ParamSetCsvLines(document, modelName, QDateTime::currentDateTime()))) {
    case CsvFileResult::Ok:
        ShowMessage(LoadString(IDS_EXPORT_SUCCESS), MB_OK);
        return true;
    case CsvFileResult::CannotOpen:
        ShowMessage(LoadString(IDS_CANNOT_OPEN_WORKBOOKREADER), MB_OK);
        return false;
    case CsvFileResult::TooLarge:
    case CsvFileResult::WriteFailed:
        break;
    }
    ShowMessage(WithPath(IDS_CANNOT_SAVE, path), MB_OK, MB_ICONWARNING);
    return false;
}

bool ImportCsv(CM380Doc& document, const QString& path)
{
    QList<QByteArray> lines;
    switch (ReadCsvFile(path, lines)) {
    case CsvFileResult::Ok:
        break;
    case CsvFileResult::TooLarge:
        ShowMessage(WithPath(IDS_TOO_LARGE_PATH, path), MB_OK, MB_ICONWARNING);
        return false;
    case CsvFileResult::CannotOpen:
    case CsvFileResult::WriteFailed:
        ShowMessage(LoadString(IDS_CANNOT_OPEN_WORKBOOKREADER), MB_OK);
        return false;
    }

    // The lines are matched against the groups that the import rebuilds, built aside first.
    const CFrameState* frame = FrameState();
    // The name is appended without a separator, so m_programDir has to end in one.
    const QString definitions = (frame ? frame->m_programDir : QString()) + QStringLiteral("PARAM.DAT");
    CParamStore rebuilt;
    rebuilt.LoadParamDefinitions(definitions);
    // LoadParamDefinitions returns no status; a store without groups is the only sign that the
    // definitions could not be read.
    if (rebuilt.m_groups.empty()) {
        ShowMessage(WithPath(IDS_CANNOT_OPEN_DOCUMENT, definitions), MB_OK, MB_ICONERROR);
        return false;
    }
    const CsvImportResult result = ParseParamSetCsv(lines, rebuilt);
    if (!result.ok) {
        ShowMessage(CsvLineErrorText(result), MB_OK);
        return false;
    }

    // The order matters: taking the model starts the groups over, so set values applied before it
    // would be lost. The base-frequency defaults come last, on top of the imported state.
    document.SetModelFromImport(result.modelLine);
    ApplyValues(document, result.values, false);
    document.ApplyBaseFrequencyDefaults();
    document.SetModifiedFlag(true);
    ShowMessage(LoadString(IDS_IMPORT_SUCCESS), MB_OK);
    return true;
}

bool ExportExcel(const CM380Doc& document)
{
    // The filter's format is the workbook export's own, not the string table's.
    QString path;
    if (!ChooseExportPath(QStringLiteral("Export File(%s)|%s||"), kWorkbookExtension, &path))
        return false;
    if (WriteWorkbookFile(ParamSetWorkbook(document), path) != WorkbookWriteResult::Ok) {
        ShowMessage(WithPath(IDS_CANNOT_SAVE, path), MB_OK, MB_ICONWARNING);
        return false;
    }
    ShowMessage(LoadString(IDS_EXPORT_SUCCESS), MB_OK);
    return true;
}

bool ImportExcel(CM380Doc& document, const QString& path)
{
    // The suffix test is case-sensitive: "set.xlsx" searches for "*.xlsx", while "SET.XLSX" or any
    // other name searches for "Excel".
    const QString search = path.size() > 5 && path.endsWith(QLatin1String(".xlsx")) ? QStringLiteral("*.xlsx")
                                                                                   : QStringLiteral("Excel");
    if (FindExcelDriver(search).isEmpty()) {
        ShowMessage(LoadString(IDS_NO_EXCEL_DRIVER), MB_OK);
        return false;
    }
    const WorkbookReadResult read = ReadWorkbookFile(path, ParamSetWorkbookLimits(document));
    if (read.error != WorkbookReadError::None) {
        // A refused workbook brings its own text, such as the missing column name found by the
        // header check; other errors only have a code to translate.
        const QString reason = read.error == WorkbookReadError::Refused ? read.refusal : WorkbookReadErrorText(read.error);
        ShowMessage(LoadString(IDS_DATABASE_ERROR) + reason, MB_OK);
        return false;
    }
    const WorkbookImportResult result = ParseParamSetWorkbook(read.book, document);
    if (!result.ok) {
        ShowMessage(LoadString(IDS_DATABASE_ERROR) + result.error, MB_OK);
        return false;
    }
    // Workbook rows carry both values, so the factory values are replaced along with the set
    // values.
    ApplyValues(document, result.values, true);
    document.SetModifiedFlag(true);
    ShowMessage(LoadString(IDS_IMPORT_SUCCESS), MB_OK);
    return true;
}
