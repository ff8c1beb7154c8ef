// File New and File Open: each makes the new project window first and then closes the previous
// project, so only one project is open at a time.
#include "ParamToolApp.h"
#include "StringIds.h"

#include "Document.h"
#include "DocumentTemplate.h"
#include "DriveTables.h"
#include "MainFrm.h"
#include "ModalRunner.h"
#include "ModelSelectDlg.h"
#include "ResourceSet.h"

void CParamToolApp::OnFileNew()
{
    if (!m_pFrame || !m_pDocTemplate || !PrepareToReplaceProject())
        return;
    CModelSelectDlg dialog;
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const QString modelName = dialog.m_modelText.trimmed();
    const ModelEntry* model = nullptr;
    for (const ModelEntry& entry : g_modelTable) {
        if (modelName == QLatin1String(entry.name)) {
            model = &entry;
            break;
        }
    }
    // A name the model table does not know makes no project.
    if (!model)
        return;

    CDocument* previous = m_pDocTemplate->GetFirstDocument();
    CMainFrame& frame = *m_pFrame;
    const QString previousModelName = frame.m_projectModelName;
    const int previousModel = frame.m_projectModel;
    const int previousFrequency = frame.m_baseFrequency;
    const QString previousPath = frame.m_projectPath;
    const int previousGroup = frame.m_currentGroup;
    frame.m_projectModelName = modelName;
    frame.m_projectModel = model->code;
    frame.m_baseFrequency = dialog.m_baseFreqIndex;
    frame.m_projectPath.clear();
    frame.m_currentGroup = -1;
    CDocument* document = m_pDocTemplate->OpenDocumentFile(QString());
    if (!document) {
        // The open project stays as it was: a Save writes it under its own model and path, and
        // its list's marks and targets keep their group.
        frame.m_projectModelName = previousModelName;
        frame.m_projectModel = previousModel;
        frame.m_baseFrequency = previousFrequency;
        frame.m_projectPath = previousPath;
        frame.m_currentGroup = previousGroup;
        return;
    }
    if (previous)
        m_pDocTemplate->CloseDocument(previous);
    document->SetTitle(LoadString(IDS_NEW_PROJECT));
    m_pFrame->BuildProjectTree();
}

void CParamToolApp::OnFileOpen()
{
    if (!m_pFrame || !m_pDocTemplate || !PrepareToReplaceProject())
        return;
    const QString previousPath = m_pFrame->m_projectPath;
    if (!m_pFrame->ChooseOpenPath())
        return;
    CDocument* previous = m_pDocTemplate->GetFirstDocument();
    const int previousGroup = m_pFrame->m_currentGroup;
    m_pFrame->m_currentGroup = -1;
    if (!m_pDocTemplate->OpenDocumentFile(m_pFrame->m_projectPath)) {
        // The open project stays as it was, with its path and the group its list shows.
        m_pFrame->m_projectPath = previousPath;
        m_pFrame->m_currentGroup = previousGroup;
        return;
    }
    if (previous)
        m_pDocTemplate->CloseDocument(previous);
    m_pFrame->BuildProjectTree();
}
