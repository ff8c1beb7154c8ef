// The graph watch's picture and curve data files.
#include "GraphDlg.h"
#include "StringIds.h"

#include "CsvFile.h"
#include "FileDialogService.h"
#include "FrameState.h"
#include "GraphBitmap.h"
#include "GraphDataFiles.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "WindowServices.h"
#include "WorkbookReader.h"
#include "WorkbookWriter.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {
// Puts the pattern, such as "*.csv", in place of each "%s" in the loaded text; QString::replace
// changes them all, so a text with two marks gets it twice.
QString ExportFilter(const char* pattern)
{
    const QString p = QString::fromLatin1(pattern);
    return LoadString(IDS_EXPORT_FILTER).replace(QStringLiteral("%s"), p);
}

// Asks for the path of a data file to write, with a prompt before an existing file is replaced. An
// empty result means that the user cancelled, and both export methods stop on it without a
// message.
QString SaveChoice(const QString& filter, const char* extension)
{
    FileDialogRequest request;
    request.save = true;
    request.filter = filter;
    request.defaultExtension = QString::fromLatin1(extension);
    request.promptOverwrite = true;
    request.kind = FileKind::GraphData;
    request.projectPath = OpenProjectPath();
    QString path;
    return ChooseFilePath(request, &path) ? WithDefaultExtension(path, request.defaultExtension) : QString();
}
} // namespace

void CGraphDlg::OnSaveBmp()
{
    // The picture is taken before the dialog opens, so the file holds the client area as it was at
    // the command, whatever is redrawn while the user chooses a name.
    const QByteArray bitmap = Bitmap32File(ClientPicture());
    FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("(*.bmp)|*.bmp||");
    request.defaultExtension = QStringLiteral("bmp");
    // An existing picture is replaced only when the user says so.
    request.promptOverwrite = true;
    request.kind = FileKind::GraphPicture;
    request.projectPath = OpenProjectPath();
    QString path;
    if (!ChooseFilePath(request, &path))
        return;
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit(). An
    // open error or a short write therefore leaves an existing picture as it was.
    QSaveFile file(WithDefaultExtension(path, request.defaultExtension));
    if (!file.open(QIODevice::WriteOnly) || file.write(bitmap) != bitmap.size() || !file.commit())
        ShowMessage(LoadString(IDS_FILE_NOT_CREATED_TEXT));
}

void CGraphDlg::OnExport()
{
    // The stop comes before the format is asked for, so it stands even if the user then cancels. A
    // missing main frame counts as not connected.
    if (FrameState() && FrameState()->m_bConnected)
        OnStop();
    int format = 0;
    if (!ChooseExportFormat(&format))
        return;
    if (format == kExportCsv)
        ExportCsv();
    else if (format == kExportExcel)
        ExportExcel();
}

void CGraphDlg::OnImport()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Import File(*.xls;*.xlsx)|*.xls;*.xlsx|Import File(*.csv)|*.csv||");
    request.defaultExtension = QStringLiteral("csv");
    request.mustExist = true;
    request.kind = FileKind::GraphData;
    request.projectPath = OpenProjectPath();
    QString path;
    if (!ChooseFilePath(request, &path))
        return;
    // The reader is chosen by the extension in upper case, so "run.Csv" and "run.csv" go the same
    // way. A path with another extension ends here with nothing imported and no message.
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QLatin1String("XLS") || extension == QLatin1String("XLSX"))
        ImportExcel(path);
    else if (extension == QLatin1String("CSV"))
        ImportCsv(path);
}

void CGraphDlg::ExportCsv()
{
    const QString path = SaveChoice(ExportFilter("*.csv"), "csv");
    if (path.isEmpty())
        return;
    // Only a failure is reported here; ExportExcel also confirms success.
    if (WriteCsvFile(path, GraphCsvLines(GraphExportData(m_graph))) != CsvFileResult::Ok)
        ShowMessage(LoadString(IDS_CANNOT_OPEN_WORKBOOKREADER));
}

void CGraphDlg::ExportExcel()
{
    const QString path = SaveChoice(ExportFilter("*.xlsx"), "xlsx");
    if (path.isEmpty())
        return;
    if (WriteWorkbookFile(GraphWorkbook(GraphExportData(m_graph)), path) != WorkbookWriteResult::Ok) {
        ShowMessage(LoadString(IDS_CANNOT_OPEN_WORKBOOKREADER));
        return;
    }
    ShowMessage(LoadString(IDS_EXPORT_SUCCESS));
}

// Reads in three steps: file to lines, lines to data, data to plot. The first two can fail, and
// each has its own message.
void CGraphDlg::ImportCsv(const QString& path)
{
    if (FrameState() && FrameState()->m_bConnected)
        OnStop();
    QList<QByteArray> lines;
    if (ReadCsvFile(path, lines) != CsvFileResult::Ok) {
        ShowMessage(LoadString(IDS_CANNOT_OPEN_WORKBOOKREADER));
        return;
    }
    // Parsed into a local first: a file that fails here leaves the curves in the plot untouched.
    GraphFileData data;
    if (!ParseGraphCsv(lines, &data)) {
        ShowMessage(LoadString(IDS_IMPORT_FILE_ERROR_TEXT));
        return;
    }
    ApplyGraphFileData(m_graph, data);
    // The plot is a widget with a picture of its own and the strip is painted by the dialog, so
    // each needs its own request to repaint.
    m_graph.InvalidateAll();
    update(StripRect());
}

void CGraphDlg::ImportExcel(const QString& path)
{
    if (FrameState() && FrameState()->m_bConnected)
        OnStop();
    const bool xlsx = path.size() > 5 && path.endsWith(QLatin1String(".xlsx"), Qt::CaseSensitive);
    // Without a matching driver the import ends before the file is opened.
    if (FindExcelDriver(xlsx ? QStringLiteral("*.xlsx") : QStringLiteral("Excel")).isEmpty()) {
        ShowMessage(LoadString(IDS_NO_EXCEL_DRIVER));
        return;
    }
    const WorkbookReadResult read = ReadWorkbookFile(path, GraphWorkbookLimits());
    // A refusal carries its own text, so it must be tested before the general branch below, which
    // would show the database error text instead.
    if (read.error == WorkbookReadError::Refused) {
        ShowMessage(read.refusal);
        return;
    }
    if (read.error != WorkbookReadError::None) {
        ShowMessage(LoadString(IDS_DATABASE_ERROR) + WorkbookReadErrorText(read.error));
        return;
    }
    GraphFileData data;
    if (!ParseGraphWorkbook(read.book, &data)) {
        ShowMessage(LoadString(IDS_IMPORT_FILE_ERROR_TEXT));
        return;
    }
    ApplyGraphFileData(m_graph, data);
    ShowMessage(LoadString(IDS_IMPORT_SUCCESS));
    m_graph.InvalidateAll();
    update(StripRect());
}
