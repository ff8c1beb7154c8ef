/*
 * Carries parameters between the active project and a file. Both commands reach the document
 * through the frame's active view, do nothing without one, and ask the user before they hand the
 * document to an exchange function. Import picks its reader by the file's suffix, and the list and
 * change marks are renewed only after the reader reports success.
 */
#include "ExchangeCommands.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "FileDialogService.h"
#include "FrameState.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "ModalRunner.h"
#include "ParamExchange.h"
#include "ParamListCtrl.h"
#include "dialogs/ExportFormatDlg.h"

#include <QFileInfo>

namespace {
// Workbooks are read as .xlsx; an .xls file typed by name gets the reader's message.
const QString kImportFilter = QStringLiteral("Import File(*.xlsx)|*.xlsx|Import File(*.csv)|*.csv||");

CM380View* ActiveView()
{
    CMainFrame* frame = MainFrame();
    return frame ? frame->GetActiveView() : nullptr;
}
} // namespace

void OnExport()
{
    CM380View* view = ActiveView();
    if (!view)
        return;
    CExportFormatDlg dialog;
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    if (dialog.m_format == CExportFormatDlg::kCsvFormat)
        ExportCsv(*view->GetDocument());
    else
        ExportExcel(*view->GetDocument());
}

void OnImport()
{
    CM380View* view = ActiveView();
    if (!view)
        return;
    FileDialogRequest request;
    request.filter = kImportFilter;
    request.defaultExtension = QStringLiteral("*.xlsx");
    request.mustExist = true;
    request.kind = FileKind::Parameters;
    request.projectPath = OpenProjectPath();
    QString path;
    if (!ChooseFilePath(request, &path))
        return;
    CM380Doc& document = *view->GetDocument();
    // Compared in capitals, so set.xlsx and set.XLSX both reach ImportExcel; a suffix outside the
    // three ends the import.
    const QString extension = QFileInfo(path).suffix().toUpper();
    bool imported = false;
    if (extension == QLatin1String("XLS") || extension == QLatin1String("XLSX"))
        imported = ImportExcel(document, path);
    else if (extension == QLatin1String("CSV"))
        imported = ImportCsv(document, path);
    else
        return;
    // A file that was refused left the project, its marks and its list as they were.
    if (!imported)
        return;
    view->FillList();
    // The marks go to 0 before the repaint is requested, so the drawing that follows finds them
    // cleared.
    FillFlags(document.m_changed, 0);
    view->m_pParamList->viewport()->update();
}

void RegisterExchangeCommands()
{
    SetCommandHandler(ID_EXPORT_PARAMETERS, OnExport);
    SetCommandHandler(ID_IMPORT_PARAMETERS, OnImport);
}
