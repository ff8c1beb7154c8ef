#pragma once
// The application object: start-up and shut-down of the program, the recent-project lists and the
// application's own commands.
#include "CmdTarget.h"
#include "CommandLineInfo.h"

#include <QString>
#include <QStringList>
#include <memory>

class CDocTemplate;
struct HandOffJob;
class CMainFrame;
class CRecentFileList;
class QPrinter;
class QTranslator;

class CParamToolApp : public CCmdTarget {
public:
    CParamToolApp();
    ~CParamToolApp() override;
    CParamToolApp(const CParamToolApp&) = delete;
    CParamToolApp& operator=(const CParamToolApp&) = delete;

    // The start-up sequence for the arguments after the program name; false ends the program.
    bool InitInstance(const QStringList& arguments);
    // The shut-down steps after the main frame has closed; returns the exit code.
    int ExitInstance(int code);

    // Registers the resource set "ResDll.rcc" from the program directory; 1 on success, 0 when it
    // is missing or unreadable.
    int LoadResourceDll();

    // The directory of the program file, ending in '/'.
    static QString ProgramDirectory();

    // Puts the path at the top of both recent lists.
    void AddToRecentFileList(const QString& path);
    // Opens a project file in place of the open project; the one road of the command line, a
    // dropped file and the recent entries. Nonzero when the command is finished (opened, refused
    // or cancelled), 0 when the path is empty or the project cannot be opened.
    int OpenProject(const QString& path);
    // Carries out the command line: false when it names a project that cannot be opened.
    bool ProcessShellCommand(const CCommandLineInfo& info);

    // The start-up hand-off file: read once and deleted; opens the project it names, or connects
    // to the drive it names and starts a new project for it online. Never stops the start.
    void TakeHandOffJob();
    // Identifies the drive at the station through the frame's open link: the run source, 0x252F,
    // then the model code (marked by 0x252F's 272 or 273) and software version into the frame.
    // 1 when the drive answered, else 0 after the reader's message. The text is not used.
    int ProbeStation(int station, const QString& unused);

    // The communication settings file "lcomfile.ini" from and into the connection values.
    void SaveCommSettings();
    void LoadCommSettings();

    // File New: a new project for the model and base frequency chosen in the model dialog.
    void OnFileNew();
    // File Open: the project file chosen in the open dialog.
    void OnFileOpen();
    void OnAppAbout();
    void OnFilePrintSetup();
    void OnOpenRecentFile(unsigned id);

    CMainFrame* Frame() const { return m_pFrame; }
    // The one document template: project documents in project windows.
    CDocTemplate* DocTemplate() const { return m_pDocTemplate.get(); }
    CRecentFileList* ProjectRecentList() const { return m_pProjectRecentList.get(); }
    CRecentFileList* StandardRecentList() const { return m_pStandardRecentList.get(); }
    // The printer chosen with Print Setup, shared by every print.
    QPrinter* Printer();

private:
    void RegisterCommands();
    void CreateDocTemplate();
    void LoadStdProfileSettings();
    void InstallTranslation();
    // Refuses while automatic refresh runs and offers to save a modified project; false stops
    // the command, also when that save fails or is cancelled.
    bool PrepareToReplaceProject();
    // The mode "2" hand-off job: the connection values, the port, the probe and the new project.
    void StartOnline(const HandOffJob& job);

    CMainFrame* m_pFrame = nullptr;
    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    std::unique_ptr<CRecentFileList> m_pStandardRecentList;
    std::unique_ptr<CRecentFileList> m_pProjectRecentList;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

// The application object, while it exists.
CParamToolApp* TheApp();
