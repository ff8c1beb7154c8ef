// File > Export and File > Import on the program's own frame: the format dialog, the file
// choosers and the messages answered as a user would, the list rebuilt and the change marks
// cleared after an import that the project took, and nothing touched after one it refused.
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "FileDialogService.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamListCtrl.h"
#include "ParamToolApp.h"
#include "TestEnv.h"
#include "dialogs/ExportFormatDlg.h"

#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>

namespace {
// Answers the format dialog with the given format (or Cancel) and the file choosers from a list.
class ScriptedExchange {
public:
    // Installs both handlers for the lifetime of the object. They read the public fields at the
    // time of each call, so a test can change the format or refill the paths between two commands.
    ScriptedExchange()
    {
        SetModalHandler([this](QDialog& dialog) {
            auto* format = dynamic_cast<CExportFormatDlg*>(&dialog);
            // Any other modal dialog is answered with Cancel and is not counted.
            if (!format)
                return int(QDialog::Rejected);
            ++formatDialogs;
            format->OnInitDialog();
            // Recorded before the choice below changes the buttons, so it shows the dialog's own
            // starting selection.
            excelPreselected = format->ExcelButton()->isChecked() && !format->CsvButton()->isChecked();
            // A negative format means the user cancels.
            if (chosenFormat < 0)
                return int(QDialog::Rejected);
            (chosenFormat == CExportFormatDlg::kCsvFormat ? format->CsvButton() : format->ExcelButton())->setChecked(true);
            format->OnOK();
            return format->result();
        });
        m_previous = SetFileDialogHandler([this](const FileDialogRequest& request, QString* path) {
            // The request is kept even when the answer is Cancel, so tests can check that a
            // chooser was or was not opened.
            requests.push_back(request);
            // With no paths left the chooser counts as cancelled. An empty string in the list does
            // the same for one call, through the return value below.
            if (paths.empty())
                return false;
            *path = paths.front();
            paths.pop_front();
            return !path->isEmpty();
        });
    }
    // Removes the handlers, since they hold a pointer to this object. The file chooser gets back
    // the handler it had before.
    ~ScriptedExchange()
    {
        SetModalHandler(nullptr);
        SetFileDialogHandler(std::move(m_previous));
    }
    // Copying is ruled out because the installed handlers point to this very object.
    ScriptedExchange(const ScriptedExchange&) = delete;
    ScriptedExchange& operator=(const ScriptedExchange&) = delete;

    int chosenFormat = CExportFormatDlg::kCsvFormat;
    std::deque<QString> paths;
    std::vector<FileDialogRequest> requests;
    int formatDialogs = 0;
    bool excelPreselected = false;

private:
    FileDialogHandler m_previous;
};

QString ListedSetValue(const CParamListCtrl& list, const QString& code)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        const QTableWidgetItem* name = list.item(row, 1);
        const QTableWidgetItem* value = list.item(row, 3);
        if (name && value && name->text().trimmed().startsWith(code))
            return value->text().trimmed();
    }
    return QStringLiteral("<none>");
}
} // namespace

class TestExchangeCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings go to the temporary directory, and this has to happen before the application
        // object is created in init().
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("profile")));
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QVERIFY(LoadTestResources());
    }

    // Starts a complete application with an open document for each test, and makes sure both
    // commands are enabled before a test sends them.
    void init()
    {
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
        QVERIFY(m_app->Frame()->UpdateCommand(ID_EXPORT_PARAMETERS).m_bEnabled);
        QVERIFY(m_app->Frame()->UpdateCommand(ID_IMPORT_PARAMETERS).m_bEnabled);
    }

    void cleanup()
    {
        // The application is shut down the way the program does it before the object is destroyed.
        m_app->ExitInstance(0);
        m_app.reset();
    }

    void exportAndImportBack_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << int(CExportFormatDlg::kCsvFormat) << QStringLiteral("set.csv");
        QTest::newRow("workbook") << int(CExportFormatDlg::kExcelFormat) << QStringLiteral("set.xlsx");
    }

    // Exports the value 1, changes it to 2 and imports the file, so a 1 at the end can only have
    // come from the file. It runs once for each format.
    void exportAndImportBack()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        CParamListCtrl& list = *frame->GetActiveView()->m_pParamList;
        doc->Entry(0, 1)->setValue = QStringLiteral("1");
        const QString path = m_dir.filePath(file);

        ScriptedExchange script;
        script.chosenFormat = format;
        script.paths = {path};
        MessageRecorder messages;
        QVERIFY(frame->OnCmdMsg(ID_EXPORT_PARAMETERS));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Export success.")});
        QVERIFY(script.excelPreselected);
        QVERIFY(QFileInfo(path).isFile());

        doc->Entry(0, 1)->setValue = QStringLiteral("2");
        doc->m_changed[0][1] = 1;
        // The entry was changed directly in the document, so the list has to be refilled to show
        // the 2 that the import must replace.
        frame->GetActiveView()->FillList();
        QCOMPARE(ListedSetValue(list, QStringLiteral("00-01")), QStringLiteral("2"));
        // Cleared so that the modified state checked at the end is the work of the import.
        doc->SetModifiedFlag(false);

        messages.Clear();
        script.paths = {path};
        QVERIFY(frame->OnCmdMsg(ID_IMPORT_PARAMETERS));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Import success.")});
        // The last request belongs to the import; the one before it came from the export.
        const FileDialogRequest& open = script.requests.back();
        QVERIFY(!open.save);
        QVERIFY(open.mustExist);
        QCOMPARE(open.filter, QStringLiteral("Import File(*.xlsx)|*.xlsx|Import File(*.csv)|*.csv||"));
        QCOMPARE(doc->Entry(0, 1)->setValue, QStringLiteral("1"));
        QCOMPARE(ListedSetValue(list, QStringLiteral("00-01")), QStringLiteral("1"));
        QCOMPARE(doc->m_changed[0][1], 0);
        QVERIFY(doc->IsModified());
    }

    // Goes through four ways of ending without an exchange: cancelling the format dialog, a file
    // with a bad line, a file with another extension and a cancelled chooser. The value, mark,
    // flag and model name must come out as they went in.
    void cancelAndRefusedFilesChangeNothing()
    {
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        CParamListCtrl& list = *frame->GetActiveView()->m_pParamList;
        doc->Entry(0, 1)->setValue = QStringLiteral("2");
        doc->m_changed[0][1] = 1;
        frame->GetActiveView()->FillList();
        doc->SetModifiedFlag(false);
        const QString model = frame->m_projectModelName;

        ScriptedExchange script;
        script.chosenFormat = -1;
        MessageRecorder messages;
        QVERIFY(frame->OnCmdMsg(ID_EXPORT_PARAMETERS));
        QCOMPARE(script.formatDialogs, 1);
        // Cancelling the format dialog ends the export before a file chooser appears.
        QVERIFY(script.requests.empty());

        const QString bad = m_dir.filePath(QStringLiteral("bad.csv"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        static const char bytes[] = "Model:K740-405-Hxx\0\r\n\0\r\n\0\r\n01-00 x,1";
        file.write(QByteArray(bytes, sizeof bytes));
        file.close();
        const QString other = m_dir.filePath(QStringLiteral("set.txt"));
        QVERIFY(QFile::copy(bad, other));
        // One path for each of the three imports. There is one message in total, so the .txt copy
        // and the cancelled chooser end silently even though the copy has the same content as the
        // bad file.
        script.paths = {bad, other, QString()};
        for (int i = 0; i < 3; ++i)
            QVERIFY(frame->OnCmdMsg(ID_IMPORT_PARAMETERS));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Line 3(01-00 x,1) of the import ffile is error.")});
        QCOMPARE(doc->Entry(0, 1)->setValue, QStringLiteral("2"));
        QCOMPARE(ListedSetValue(list, QStringLiteral("00-01")), QStringLiteral("2"));
        QCOMPARE(doc->m_changed[0][1], 1);
        // The flag was cleared above, so a refused import that had touched the document would show
        // here.
        QVERIFY(!doc->IsModified());
        QCOMPARE(frame->m_projectModelName, model);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CParamToolApp> m_app;
};

QTEST_MAIN(TestExchangeCommands)
#include "tst_exchange_commands.moc"
