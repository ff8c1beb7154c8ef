/*
 * Finds the view through the main frame on each call, so the project and number pad lookups give
 * null and the list updates do nothing while there is no view. The choosers write their output
 * only after an accepted dialog.
 */
#include "WindowServices.h"

#include "M380View.h"
#include "MainFrm.h"
#include "ModalRunner.h"
#include "ParamListCtrl.h"
#include "dialogs/ExportFormatDlg.h"
#include "dialogs/StationSelectDlg.h"

namespace {
CM380View* ActiveView()
{
    const CMainFrame* frame = MainFrame();
    return frame ? frame->GetActiveView() : nullptr;
}
} // namespace

// ChooseExportFormat passes the dialog's number on unconverted, so the two sets of constants must
// agree.
static_assert(kExportExcel == CExportFormatDlg::kExcelFormat && kExportCsv == CExportFormatDlg::kCsvFormat);

QWidget* FrameWindow()
{
    return MainFrame();
}

CM380Doc* ActiveProject()
{
    const CM380View* view = ActiveView();
    return view ? view->GetDocument() : nullptr;
}

CNumberPadState* ActiveNumberPad()
{
    // The view is itself a CNumberPadState, so this pointer is valid only while the view lives.
    return ActiveView();
}

void RepaintParamList()
{
    if (CM380View* view = ActiveView())
        view->m_pParamList->viewport()->update();
}

void RefreshListGroupValues(int group)
{
    if (CM380View* view = ActiveView())
        view->RefreshGroupValues(group);
}

bool ChooseSelectStation(int* station)
{
    CStationSelectDlg dialog;
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
    *station = dialog.m_station;
    return true;
}

bool ChooseExportFormat(int* format)
{
    CExportFormatDlg dialog;
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
    *format = dialog.m_format;
    return true;
}
