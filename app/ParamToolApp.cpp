/*
 * Starts and ends the program and carries out its application-wide commands. InitInstance reads
 * the recent lists, loads resources and translation, builds the document template and creates the
 * main frame before it looks at the command line and the hand-off job; ExitInstance takes these
 * down again. The template reaches the frame through hooks, which give a document its window, its
 * caption and its place in the recent lists. Projects are replaced through OpenProject, which
 * first lets the user save or cancel.
 */
#include "ParamToolApp.h"

#include "AboutDlg.h"
#include "ChildFrm.h"
#include "CommandHooks.h"
#include "CompareCommand.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "Profile.h"
#include "PrintCommands.h"
#include "ProgramGlobals.h"
#include "ProjectPath.h"
#include "QtTranslation.h"
#include "RecentFileList.h"
#include "ResourceSet.h"
#include "dialogs/ConnectCommand.h"
#include "dialogs/ExchangeCommands.h"
#include "dialogs/InvCommands.h"
#include "StringIds.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QTranslator>

namespace {
CParamToolApp* g_app = nullptr;

constexpr int kProjectListSize = 8;
constexpr int kStandardListSize = 4;
constexpr int kRecentDisplayLength = 30;
} // namespace

CParamToolApp* TheApp()
{
    return g_app;
}

CParamToolApp::CParamToolApp()
{
    g_app = this;
    RegisterCommands();
}

CParamToolApp::~CParamToolApp()
{
    delete m_pFrame;
    m_pDocTemplate.reset();
    // Only the object that TheApp() still returns clears the pointer; a newer one would stay
    // registered.
    if (g_app == this)
        g_app = nullptr;
}

QString CParamToolApp::ProgramDirectory()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

int CParamToolApp::LoadResourceDll()
{
    return ResourceSet::Load(ProgramDirectory() + QStringLiteral("ResDll.rcc")) ? 1 : 0;
}

void CParamToolApp::RegisterCommands()
{
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    OnCommand(ID_APP_EXIT, [this] {
        if (m_pFrame)
            m_pFrame->close();
    });
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // The loop counts on consecutive ids, so that the distance from ID_FILE_MRU_FILE1 is the list
    // index: the third id reads entry 2.
    for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE8; ++id) {
        OnCommand(id, [this, id] { OnOpenRecentFile(id); });
        OnUpdate(id, [this, id](CCmdUI& ui) {
            // The commands are registered in the constructor, but the list is made in
            // InitInstance; until then the entries are disabled.
            ui.Enable(m_pProjectRecentList && !(*m_pProjectRecentList)[static_cast<int>(id - ID_FILE_MRU_FILE1)].isEmpty());
        });
    }
}

void CParamToolApp::LoadStdProfileSettings()
{
    m_pStandardRecentList = std::make_unique<CRecentFileList>(1, QStringLiteral("Recent File List"),
                                                              QStringLiteral("File%d"), kStandardListSize,
                                                              kRecentDisplayLength);
    m_pStandardRecentList->ReadList();
}

void CParamToolApp::InstallTranslation()
{
    const QString path = ResourceSet::TranslationPath();
    if (path.isEmpty())
        return;
    m_translator = std::make_unique<QTranslator>();
    // A translation that fails to load is dropped and the start goes on without it.
    if (!m_translator->load(path)) {
        m_translator.reset();
        return;
    }
    QCoreApplication::installTranslator(m_translator.get());
    // Qt's own texts follow the language named by the loaded file, so this has to come after the
    // load.
    m_qtTranslator = InstallQtTranslation(m_translator->language());
}

void CParamToolApp::CreateDocTemplate()
{
    m_pDocTemplate = std::make_unique<CDocTemplate>([]() -> CDocument* { return CM380Doc::CreateObject(); });
    // The hooks test m_pFrame at each call, because the template is made before the frame and is
    // destroyed after it.
    DocTemplateHooks hooks;
    hooks.makeWindow = [this](CDocument& doc) {
        auto* document = dynamic_cast<CM380Doc*>(&doc);
        if (!m_pFrame || !document)
            return false;
        auto* child = new CChildFrame(document);
        child->SetWindowText(doc.GetTitle());
        m_pFrame->AddProjectWindow(child);
        return true;
    };
    hooks.closeWindow = [this](CDocument& doc) {
        if (m_pFrame)
            m_pFrame->DestroyProjectWindow(m_pFrame->ProjectWindowOf(&doc));
    };
    hooks.titleChanged = [this](CDocument& doc) {
        if (CChildFrame* child = m_pFrame ? m_pFrame->ProjectWindowOf(&doc) : nullptr)
            child->SetWindowText(doc.GetTitle());
    };
    hooks.addToRecentFiles = [this](const QString& path) { AddToRecentFileList(path); };
    m_pDocTemplate->SetHooks(std::move(hooks));
}

bool CParamToolApp::InitInstance(const QStringList& arguments)
{
    Profile::SetApplicationTitle(QStringLiteral("K740-Tandrel"));
    LoadStdProfileSettings();
    m_pProjectRecentList = std::make_unique<CRecentFileList>(1, QStringLiteral("My Recent File List"),
                                                             QStringLiteral("MyFile%d"), kProjectListSize,
                                                             kRecentDisplayLength);
    m_pProjectRecentList->ReadList();

    // Without the resource set the start ends here, before the template and the frame exist.
    if (!LoadResourceDll())
        return false;
    InstallTranslation();
    CreateDocTemplate();
    RegisterConnectCommand();
    RegisterInvCommands();
    RegisterExchangeCommands();
    RegisterPrintCommands();
    RunWindowPartsRegistration();
    RegisterCompareCommand();

    m_pFrame = new CMainFrame;
    m_pFrame->OnCreate();

    g_programDir = ProgramDirectory();
    m_pFrame->m_programDir = g_programDir;
    m_pFrame->setAcceptDrops(true);

    CCommandLineInfo commandLine;
    commandLine.ParseCommandLine(arguments);
    if (!ProcessShellCommand(commandLine))
        return false;

    // Without a window manager a maximize request is not honoured; start at the screen's size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_pFrame->setGeometry(screen->availableGeometry());
    m_pFrame->showMaximized();
    m_pFrame->update();

    // Comes after the command line, so a project from the hand-off replaces one opened there.
    // StartOnline has by then saved a connecting job's settings, and the load that follows reads
    // those rather than older ones.
    TakeHandOffJob();
    LoadCommSettings();
    return true;
}

int CParamToolApp::ExitInstance(int code)
{
    // The frame goes while the template still exists. Setting the pointer to null then makes the
    // hooks skip their window work while the template is destroyed.
    delete m_pFrame;
    m_pFrame = nullptr;
    m_pDocTemplate.reset();
    // The translators are taken out before the resource set is unloaded, since the program's own
    // translation came from a path that the set supplied.
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    ResourceSet::Unload();
    // The entries of both lists are collected first and written to the profile in one call.
    std::vector<ProfileEntry> recent;
    for (const CRecentFileList* list : {m_pProjectRecentList.get(), m_pStandardRecentList.get()}) {
        if (list)
            list->AppendEntries(recent);
    }
    if (!recent.empty())
        Profile::WriteEntries(recent);
    m_pProjectRecentList.reset();
    return code;
}

bool CParamToolApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    if (info.m_nShellCommand != CCommandLineInfo::FileOpen)
        return true;
    // Nothing is open yet, so nonzero means the project opened.
    return OpenProject(AbsoluteProjectPath(info.m_strFileName)) != 0;
}

void CParamToolApp::AddToRecentFileList(const QString& path)
{
    if (m_pProjectRecentList)
        m_pProjectRecentList->Add(path);
    if (m_pStandardRecentList)
        m_pStandardRecentList->Add(path);
}

bool CParamToolApp::PrepareToReplaceProject()
{
    // The two refusals come before the question about saving, so the user is not asked to save for
    // a command that cannot run anyway.
    if (m_pFrame && m_pFrame->RefuseWhileDriveCommand())
        return false;
    if (m_pFrame && m_pFrame->m_bAutoRefresh) {
        ShowMessage(LoadString(IDS_UNDER_AUTO_REFRESH), MB_OK);
        return false;
    }
    auto* previous = dynamic_cast<CM380Doc*>(m_pDocTemplate ? m_pDocTemplate->GetFirstDocument() : nullptr);
    if (!previous || !previous->IsModified())
        return true;
    switch (ShowMessage(LoadString(IDS_FILE_MODIFIED), MB_YESNOCANCEL, MB_ICONQUESTION)) {
    case IDYES:
        return previous->Save();
    case IDNO:
        return true;
    // Any answer other than yes or no counts as cancel and keeps the open project.
    default:
        return false;
    }
}

int CParamToolApp::OpenProject(const QString& path)
{
    if (!m_pFrame || !m_pDocTemplate)
        return 0;
    // A refusal or a cancel reports 1, because 0 would make OnOpenRecentFile remove the entry
    // although its file was never tried.
    if (!PrepareToReplaceProject())
        return 1;
    if (path.isEmpty())
        return 0;
    // Fetched before the new project is opened, so that the new document cannot be taken for the
    // one to close.
    CDocument* previous = m_pDocTemplate->GetFirstDocument();
    const int previousGroup = m_pFrame->m_currentGroup;
    m_pFrame->m_currentGroup = -1;
    if (!m_pDocTemplate->OpenDocumentFile(path)) {
        // The open project's list still shows that group.
        m_pFrame->m_currentGroup = previousGroup;
        return 0;
    }
    // The old project is closed only once the new one is open; a failed open therefore leaves the
    // user with the project as it was.
    if (previous)
        m_pDocTemplate->CloseDocument(previous);
    m_pFrame->BuildProjectTree();
    AddToRecentFileList(path);
    return 1;
}

void CParamToolApp::OnOpenRecentFile(unsigned id)
{
    if (!m_pProjectRecentList)
        return;
    // The path is kept in a local string because OpenProject can reorder the list: an entry picked
    // at index 2 may stand at 3 once a save has put another path on top.
    const QString path = (*m_pProjectRecentList)[static_cast<int>(id - ID_FILE_MRU_FILE1)];
    if (OpenProject(path) != 0)
        return;
    // A save at the prompt may have put its path on top: the entry is found again by its path.
    for (int i = 0; i < m_pProjectRecentList->GetSize(); ++i) {
        if ((*m_pProjectRecentList)[i] == path) {
            m_pProjectRecentList->Remove(i);
            return;
        }
    }
}

void CParamToolApp::OnAppAbout()
{
    CAboutDlg dialog;
    RunModal(dialog);
}

QPrinter* CParamToolApp::Printer()
{
    // Made at the first request and then kept, so settings chosen in Print Setup still hold for
    // later prints.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void CParamToolApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(Printer(), m_pFrame);
    RunModal(dialog);
}
