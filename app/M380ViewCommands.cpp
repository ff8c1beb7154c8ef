// The view's project commands: File Close and Parameter Select.
#include "M380View.h"
#include "StringIds.h"

#include "CJTreeCtrl.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "ParamListCtrl.h"
#include "ParamSelectDlg.h"
#include "ResourceSet.h"

void CM380View::OnFileClose()
{
    CM380Doc* document = m_pDocument;
    CMainFrame* frame = MainFrame();
    if (!frame || frame->RefuseWhileDriveCommand())
        return;
    if (document->IsModified()) {
        switch (ShowMessage(LoadString(IDS_FILE_MODIFIED), MB_YESNOCANCEL, MB_ICONINFORMATION)) {
        case IDYES:
            // A save that fails or is cancelled keeps the project open.
            if (!document->Save())
                return;
            break;
        case IDNO:
            break;
        default:
            return;
        }
    }
    // The project window goes, and this view with it: nothing of the view is used after this.
    if (CDocTemplate* docTemplate = document->GetDocTemplate())
        docTemplate->CloseDocument(document);
    frame->m_wndTree->clear();
    frame->m_projectPath.clear();
    frame->m_projectModelName.clear();
    frame->SetStatusPane(3, QString());
    frame->SetStatusPane(0, QString());
}

void CM380View::OnParameterSelect()
{
    CParamSelectDlg dialog;
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    CMainFrame* frame = MainFrame();
    if (!frame || dialog.m_displayMode == frame->m_displayMode)
        return;
    frame->m_displayMode = dialog.m_displayMode;
    frame->BuildProjectTree();
    frame->m_currentGroup = -1;
    FillList();
    m_pParamList->setFocus();
    m_pParamList->SelectRow(0);
}
