// Where every file chooser of the program starts, reached through its own command: the home
// folder in a new project when no file of its kind was chosen yet, the folder of the last file of
// its kind after one was chosen (and only for its kind), and the folder of the open project once
// it has one.
#include "AppTestEnv.h"
#include "CommandIds.h"
#include "CompareDlg.h"
#include "DocumentTemplate.h"
#include "FileDialogService.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ModelSelectDlg.h"
#include "ParamToolApp.h"
#include "dialogs/ExportFormatDlg.h"
#include "graph/GraphDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QtTest>
#include <functional>

namespace {
struct Chooser {
    const char* name;
    FileKind kind;
    const char* file;     // the file of its kind that the user chooses
    int format;           // the export format answered, where the command asks for one
    std::function<void(CParamToolApp&)> open;
};

void GraphCommand(void (CGraphDlg::*command)())
{
    CGraphDlg dialog;
    dialog.OnInitDialog();
    (dialog.*command)();
}

const Chooser kChoosers[] = {
    {"open", FileKind::Project, "p.kf7", -1, [](CParamToolApp& app) { app.Frame()->OnCmdMsg(ID_FILE_OPEN); }},
    {"save as", FileKind::Project, "p.kf7", -1, [](CParamToolApp& app) { app.Frame()->OnCmdMsg(ID_FILE_SAVE_AS); }},
    {"export csv", FileKind::Parameters, "set.csv", CExportFormatDlg::kCsvFormat,
     [](CParamToolApp& app) { app.Frame()->OnCmdMsg(ID_EXPORT_PARAMETERS); }},
    {"export workbook", FileKind::Parameters, "set.xlsx", CExportFormatDlg::kExcelFormat,
     [](CParamToolApp& app) { app.Frame()->OnCmdMsg(ID_EXPORT_PARAMETERS); }},
    {"import", FileKind::Parameters, "set.csv", -1, [](CParamToolApp& app) { app.Frame()->OnCmdMsg(ID_IMPORT_PARAMETERS); }},
    {"compare report", FileKind::CompareReport, "report.txt", -1, [](CParamToolApp&) { CCompareDlg().OnSave(); }},
    {"graph export", FileKind::GraphData, "curves.csv", CExportFormatDlg::kCsvFormat, [](CParamToolApp&) { GraphCommand(&CGraphDlg::OnExport); }},
    {"graph import", FileKind::GraphData, "curves.csv", -1, [](CParamToolApp&) { GraphCommand(&CGraphDlg::OnImport); }},
    {"graph picture", FileKind::GraphPicture, "graph.bmp", -1, [](CParamToolApp&) { GraphCommand(&CGraphDlg::OnSaveBmp); }},
};
} // namespace

class TestChooserFolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(PrepareAppTest(m_dir)); }

    void init()
    {
        // A profile of its own for each case: no folder is remembered yet.
        m_profile = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_profile->path());
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
        m_starts.clear();
        SetModalHandler([this](QDialog& dialog) { return Answer(dialog); });
        SetFileDialogHandler([this](const FileDialogRequest& request, QString* path) {
            m_starts << request.startFolder;
            *path = m_answer;
            return !m_answer.isEmpty();
        });
    }

    void cleanup()
    {
        SetFileDialogHandler(nullptr);
        SetModalHandler(nullptr);
        m_app->ExitInstance(0);
        m_app.reset();
    }

    void startsWhereTheUserWorks_data()
    {
        QTest::addColumn<int>("chooser");
        for (int i = 0; i < int(std::size(kChoosers)); ++i)
            QTest::newRow(kChoosers[i].name) << i;
    }

    void startsWhereTheUserWorks()
    {
        QFETCH(int, chooser);
        const Chooser& c = kChoosers[chooser];
        m_format = c.format;
        MessageRecorder messages(IDNO);
        const QString used = MakeFolder("used");
        const QString file = used + QLatin1Char('/') + QLatin1String(c.file);
        // What the open choosers are given is there to be read.
        QVERIFY(Doc()->OnSaveDocument(used + QStringLiteral("/p.kf7")));
        WriteFile(used + QStringLiteral("/set.csv"));
        WriteFile(used + QStringLiteral("/curves.csv"));

        QCOMPARE(StartOf(c), QDir::homePath());

        m_answer = file;
        c.open(*m_app);
        m_answer.clear();
        QCOMPARE(m_starts.size(), 2);
        QCOMPARE(m_starts.last(), QDir::homePath());
        // A new project: the choosers of that kind remember the folder of the file last chosen,
        // those of other kinds know nothing of it.
        QVERIFY(m_app->Frame()->OnCmdMsg(ID_FILE_NEW));
        QVERIFY(m_app->Frame()->m_projectPath.isEmpty());
        QStringList starts;
        QStringList expected;
        for (const Chooser& other : kChoosers) {
            starts << QLatin1String(other.name) + QStringLiteral(": ") + StartOf(other);
            expected << QLatin1String(other.name) + QStringLiteral(": ") + (other.kind == c.kind ? used : QDir::homePath());
        }
        QCOMPARE(starts, expected);

        // A project saved elsewhere and opened again: its folder comes first.
        const QString project = MakeFolder("project") + QStringLiteral("/saved.kf7");
        QVERIFY(Doc()->OnSaveDocument(project));
        QVERIFY(m_app->OpenProject(project));
        QCOMPARE(m_app->Frame()->m_projectPath, project);
        QCOMPARE(StartOf(c), QFileInfo(project).absolutePath());
    }

private:
    CM380Doc* Doc() const { return m_app->Frame()->GetActiveDocument(); }

    // Opens the chooser and cancels it; the folder it started in.
    QString StartOf(const Chooser& c)
    {
        const qsizetype before = m_starts.size();
        c.open(*m_app);
        return m_starts.size() == before + 1 ? m_starts.last() : QStringLiteral("<no chooser>");
    }

    QString MakeFolder(const char* name)
    {
        const QString folder = m_profile->filePath(QLatin1String(name));
        QDir().mkpath(folder);
        return folder;
    }

    static void WriteFile(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("0\n");
    }

    int Answer(QDialog& dialog)
    {
        if (auto* format = dynamic_cast<CExportFormatDlg*>(&dialog)) {
            format->OnInitDialog();
            (m_format == CExportFormatDlg::kExcelFormat ? format->ExcelButton() : format->CsvButton())->setChecked(true);
            format->OnOK();
            return format->result();
        }
        if (auto* models = dynamic_cast<CModelSelectDlg*>(&dialog)) {
            models->OnInitDialog();
            models->ModelList()->setCurrentIndex(0);
            models->OnSelchangeModel();
            models->OnOK();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<CParamToolApp> m_app;
    QStringList m_starts;
    QString m_answer;
    int m_format = -1;
};

QTEST_MAIN(TestChooserFolders)
#include "tst_chooser_folders.moc"
