// Start-up and shut-down of the program: the recent-project lists, the command line and the order
// in which closing the program takes things down.
#include "AppTestEnv.h"
#include "ChildFrm.h"
#include "CommandIds.h"
#include "CommandLineInfo.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamToolApp.h"
#include "Profile.h"
#include "RecentFileList.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "TestEnv.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// The tests use this section both for lists they build themselves and for reading back what the
// program wrote on exit, so it has to match the application's own section name.
const QString kSection = QStringLiteral("My Recent File List");

// Reads one numbered entry straight from the profile, past any list object, so a check sees what
// was really stored. Numbers start at 1, one above the list index: list[0] is stored as MyFile1.
// The pattern here takes Qt's %1, while the list's constructor takes %d. An entry that is absent
// compares equal to QString().
QString Entry(const QString& section, int n, const QString& format = QStringLiteral("MyFile%1"))
{
    return Profile::GetString(section, format.arg(n));
}
} // namespace

// Drives whole CParamToolApp objects through InitInstance, some commands and ExitInstance, and
// checks the recent lists alone and through the profile they are stored in. Two project files
// saved once at the start serve the later tests, while the profile is emptied before each test so
// that no list carries over. A test that starts the program closes its frame before ExitInstance,
// since the frame decides about unsaved projects and ExitInstance then takes down what is left and
// writes the lists. A test that fills the profile does so before InitInstance when the program is
// meant to read it.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(PrepareAppTest(m_dir));
        m_project = m_dir.filePath(QStringLiteral("first.kf7"));
        m_second = m_dir.filePath(QStringLiteral("second.kf7"));
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        // Opening with an empty path gives a new document, which is saved under the wanted name
        // and closed again before the next one is made.
        for (const QString& path : {m_project, m_second}) {
            CDocument* doc = app.DocTemplate()->OpenDocumentFile(QString());
            QVERIFY(doc && doc->OnSaveDocument(path));
            app.DocTemplate()->CloseAllDocuments();
        }
        app.ExitInstance(0);
    }

    // Qt Test runs this before each test function and each data row, but after initTestCase, so
    // entries left by the program started there are gone as well.
    void init() { ClearProfile(); }

    void recentListMovesToTopAndKeepsItsSize()
    {
        // Room for 3 entries, with display names of at most 30 characters.
        CRecentFileList list(1, kSection, QStringLiteral("MyFile%d"), 3, 30);
        QVERIFY(list.IsEmpty());
        for (const char* path : {"/p/a.kf7", "/p/b.kf7", "/p/c.kf7"})
            list.Add(QString::fromLatin1(path));
        QCOMPARE(list[0], QStringLiteral("/p/c.kf7"));
        // Adding a path that is already listed moves it instead of doubling it: c, b, a becomes a,
        // c, b.
        list.Add(QStringLiteral("/p/a.kf7"));
        QCOMPARE((QStringList{list[0], list[1], list[2]}), (QStringList{"/p/a.kf7", "/p/c.kf7", "/p/b.kf7"}));
        // The list is full, so the new entry pushes out the last one: a, c, b becomes d, a, c and
        // b is lost.
        list.Add(QStringLiteral("/p/d.kf7"));
        QCOMPARE(list.GetSize(), 3);
        QCOMPARE((QStringList{list[0], list[1], list[2]}), (QStringList{"/p/d.kf7", "/p/a.kf7", "/p/c.kf7"}));
        // A relative path is kept as the full path, so it meets its own entry again.
        list.Add(QStringLiteral("/p/x/../c.kf7"));
        // "/p/x/../c.kf7" resolves to "/p/c.kf7", the last entry, which moves up: d, a, c becomes
        // c, d, a.
        QCOMPARE(list[0], QStringLiteral("/p/c.kf7"));
        QCOMPARE(list[2], QStringLiteral("/p/a.kf7"));
        // The entries below close the gap and the freed last place reads as empty.
        list.Remove(0);
        QCOMPARE((QStringList{list[0], list[1], list[2]}), (QStringList{"/p/d.kf7", "/p/a.kf7", QString()}));
        // An index past the size of 3 gives an empty string too, so callers can ask for any menu
        // position.
        QCOMPARE(list[7], QString());
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "/home/user/a.kf7" << "/home/user/a.kf7";
        // Exactly 30 characters, the longest path that is still shown uncut.
        QTest::newRow("thirty") << "/home/user/projects/abcdef.kf7" << "/home/user/projects/abcdef.kf7";
        // The first directory stays and the dots replace as few of the next ones as will do: this
        // result is exactly 30 characters.
        QTest::newRow("middle cut") << "/home/user/projects/plant/line3/pump.kf7" << "/home/.../plant/line3/pump.kf7";
        // Keeping "plant" as well would make 34 characters, so it is dropped too, which leaves 28.
        QTest::newRow("last dir only") << "/home/user/projects/plant/line3/conveyor.kf7" << "/home/.../line3/conveyor.kf7";
        // The name has 24 characters, and "/home/.../" before it would bring that to 34, so the
        // directories go altogether.
        QTest::newRow("name alone") << "/home/user/projects/a_rather_long_name_1.kf7" << "a_rather_long_name_1.kf7";
        QTest::newRow("long name") << "/p/a_project_name_longer_than_thirty.kf7" << "a_project_name_longer_than_thirty.kf7";
        // The whole path has 31 characters, one too many, and there is no middle directory to cut.
        QTest::newRow("one dir") << "/projectsprojectsprojects/a.kf7" << "a.kf7";
    }
    void displayNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        CRecentFileList list(1, kSection, QStringLiteral("MyFile%d"), 8, 30);
        list.Add(path);
        QCOMPARE(list.GetDisplayName(0), shown);
        // The limit of 30 may be passed by a bare file name, which is not cut: the "long name" row
        // shows 37 characters.
        QVERIFY(shown.size() <= 30 || !shown.contains(QLatin1Char('/')));
    }

    void menuTextNumbersEntriesAndKeepsAmpersands()
    {
        CRecentFileList list(1, kSection, QStringLiteral("MyFile%d"), 8, 30);
        list.Add(QStringLiteral("/p/R&D.kf7"));
        list.Add(QStringLiteral("/p/b.kf7"));
        // The newest entry gets number 1, and the ampersand before the digit makes that digit the
        // menu's shortcut key.
        QCOMPARE(list.MenuText(0), QStringLiteral("&1 /p/b.kf7"));
        // A single ampersand in a file name would be taken as a shortcut mark and vanish from the
        // menu, so it is doubled.
        QCOMPARE(list.MenuText(1), QStringLiteral("&2 /p/R&&D.kf7"));
    }

    void listsLiveInTheProfileUnderTheirNames()
    {
        CRecentFileList written(1, kSection, QStringLiteral("MyFile%d"), 8, 30);
        written.Add(QStringLiteral("/p/a.kf7"));
        written.Add(QStringLiteral("/p/b.kf7"));
        written.WriteList();
        QCOMPARE(Entry(kSection, 1), QStringLiteral("/p/b.kf7"));
        QCOMPARE(Entry(kSection, 2), QStringLiteral("/p/a.kf7"));
        QCOMPARE(Entry(kSection, 3), QString());

        // A second list object that shares nothing with the first but the section and the pattern,
        // so what it holds must have come from the profile.
        CRecentFileList read(1, kSection, QStringLiteral("MyFile%d"), 8, 30);
        read.ReadList();
        QCOMPARE(read[0], QStringLiteral("/p/b.kf7"));
        QCOMPARE(read[1], QStringLiteral("/p/a.kf7"));
        // An entry that left the list leaves the profile too.
        read.Remove(0);
        // Writing must also delete MyFile2, not just put the remaining path in MyFile1. Otherwise
        // the next ReadList would bring back a second entry.
        read.WriteList();
        QCOMPARE(Entry(kSection, 1), QStringLiteral("/p/a.kf7"));
        QCOMPARE(Entry(kSection, 2), QString());
    }

    void openingTwiceKeepsOneEntryOnTopOfBothLists()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        QCOMPARE(app.OpenProject(m_project), 1);
        QCOMPARE(app.OpenProject(m_second), 1);
        // The third call repeats the first project, so the order goes from second, first to first,
        // second with no third entry.
        QCOMPARE(app.OpenProject(m_project), 1);
        for (CRecentFileList* list : {app.ProjectRecentList(), app.StandardRecentList()}) {
            QCOMPARE((*list)[0], m_project);
            QCOMPARE((*list)[1], m_second);
            QCOMPARE((*list)[2], QString());
        }
        // The two lists differ in size, 4 and 8, and are fed by the same openings.
        QCOMPARE(app.StandardRecentList()->GetSize(), 4);
        QCOMPARE(app.ProjectRecentList()->GetSize(), 8);
        // One project window at a time.
        QCOMPARE(app.DocTemplate()->Documents().size(), size_t(1));
        CloseFrame(app);
        app.ExitInstance(0);
        QCOMPARE(Entry(kSection, 1), m_project);
        QCOMPARE(Entry(kSection, 2), m_second);
        // The standard list has its own section and its own pattern, File1, File2 and so on.
        QCOMPARE(Entry(QStringLiteral("Recent File List"), 1, QStringLiteral("File%1")), m_project);
    }

    // Both lists go out in one rewrite of the profile: a program killed meanwhile leaves the old
    // lists or the new ones, never a mix.
    void exitWritesBothListsInOneRewrite()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        QCOMPARE(app.OpenProject(m_project), 1);
        QCOMPARE(app.OpenProject(m_second), 1);
        // The frame is closed before the profile is changed, so what is left for ExitInstance to
        // write can be watched by itself.
        CloseFrame(app);
        // The profile holds other lists by now, of another program say.
        for (int n = 1; n <= 3; ++n) {
            // Three old entries per list against the two the program holds: the third can
            // disappear only if writing also deletes it, which the last two checks look at.
            Profile::WriteString(kSection, QStringLiteral("MyFile%1").arg(n), QStringLiteral("/old/%1.kf7").arg(n));
            Profile::WriteString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(n), QStringLiteral("/old/%1.kf7").arg(n));
        }
        const QFileInfo profile(Profile::FilePath());
        // Non-blocking, so that the read loop below ends when the queue is empty instead of
        // waiting for more. The watch is set after the entries above are written, which keeps
        // their own rewrites out of the count.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // Renames away from the temporary names as well, so that no two events in a row are alike
        // (the queue folds those into one).
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(profile.absolutePath()).constData(), IN_MOVED_FROM | IN_MOVED_TO) >= 0);
        app.ExitInstance(0);
        int rewrites = 0;
        // The buffer is read as inotify_event records, so it needs their alignment.
        alignas(inotify_event) char events[16 * 1024];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            for (char* at = events; at < events + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // A rename onto the profile's own name is one finished rewrite. The watch covers
                // the whole directory, so events for other names arrive too, and a record with no
                // length carries no name to compare.
                if ((event->mask & IN_MOVED_TO) && event->len && QFile::decodeName(event->name) == profile.fileName())
                    ++rewrites;
                // Records vary in size: the fixed part is followed by event->len bytes of name,
                // padding included.
                at += sizeof(inotify_event) + event->len;
            }
        }
        ::close(watch);
        QCOMPARE(rewrites, 1);
        QCOMPARE(Entry(kSection, 1), m_second);
        QCOMPARE(Entry(kSection, 2), m_project);
        QCOMPARE(Entry(QStringLiteral("Recent File List"), 2, QStringLiteral("File%1")), m_project);
        QCOMPARE(Entry(kSection, 3), QString());
        QCOMPARE(Entry(QStringLiteral("Recent File List"), 3, QStringLiteral("File%1")), QString());
    }

    void recentEntryThatFailsLeavesTheList()
    {
        // Written before the program starts, because InitInstance is what loads the list. The
        // first entry names a file that does not exist.
        Profile::WriteString(kSection, QStringLiteral("MyFile1"), m_dir.filePath(QStringLiteral("gone.kf7")));
        Profile::WriteString(kSection, QStringLiteral("MyFile2"), m_second);
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        MessageRecorder messages;
        // The command counts as handled even though the open fails. The failure shows as one
        // message and as the entry's removal.
        QVERIFY(app.Frame()->OnCmdMsg(ID_FILE_MRU_FILE1));
        QCOMPARE(messages.Texts().size(), 1);
        QCOMPARE((*app.ProjectRecentList())[0], m_second);
        QVERIFY(!app.Frame()->GetActiveDocument());
        // The same command now opens m_second, because that entry has moved up into the first
        // place.
        QVERIFY(app.Frame()->OnCmdMsg(ID_FILE_MRU_FILE1));
        QVERIFY(app.Frame()->GetActiveDocument());
        QCOMPARE((*app.ProjectRecentList())[0], m_second);
        CloseFrame(app);
        app.ExitInstance(0);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("nothing") << QStringList() << QString();
        QTest::newRow("absolute path") << QStringList{"/home/u/a.kf7"} << "/home/u/a.kf7";
        QTest::newRow("dde glued on") << QStringList{"/home/u/a.kf7/dde"} << "/home/u/a.kf7";
        // Only lower-case "/dde" is cut off. "/DDE" stays and becomes part of the file name.
        QTest::newRow("dde compared by case") << QStringList{"/home/u/a.kf7/DDE"} << "/home/u/a.kf7/DDE";
        QTest::newRow("dde alone") << QStringList{"/dde"} << QString();
        QTest::newRow("dde after the file") << QStringList{"/home/u/a.kf7", "/dde"} << "/home/u/a.kf7";
        // "/p" is passed over as a switch although an absolute path begins with a slash as well,
        // and the first argument that is no switch becomes the file.
        QTest::newRow("switches") << QStringList{"-style", "/p", "rel/b.kf7"} << "rel/b.kf7";
        QTest::newRow("first file wins") << QStringList{"a.kf7", "b.kf7"} << "a.kf7";
        QTest::newRow("only dde") << QStringList{"x/dde"} << "x";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        CCommandLineInfo info;
        info.ParseCommandLine(arguments);
        QCOMPARE(info.m_strFileName, file);
        // The command follows from the file name: with none found, the program starts without a
        // project.
        QCOMPARE(info.m_nShellCommand, file.isEmpty() ? CCommandLineInfo::FileNothing : CCommandLineInfo::FileOpen);
    }

    void startsWithNoProjectOrTheNamedOne()
    {
        {
            // The inner block destroys the first program before the second one is made.
            CParamToolApp app;
            QVERIFY(app.InitInstance({}));
            QVERIFY(!app.Frame()->MDIGetActive());
            QCOMPARE(app.Frame()->CurrentMenuId(), 128);
            QCOMPARE(app.Frame()->PaneText(0), QStringLiteral("File name:"));
            QCOMPARE(app.Frame()->PaneText(4), QStringLiteral("Unlink"));
            QCOMPARE(app.Frame()->dockWidgetArea(app.Frame()->m_wndProjectBar), Qt::LeftDockWidgetArea);
            CloseFrame(app);
            app.ExitInstance(0);
        }
        CParamToolApp app;
        // The glued "/dde" must be gone by the time the path is opened, or neither m_projectPath
        // nor the title would match.
        QVERIFY(app.InitInstance({m_project + QStringLiteral("/dde")}));
        QVERIFY(app.Frame()->MDIGetActive());
        QCOMPARE(app.Frame()->CurrentMenuId(), 129);
        QCOMPARE(app.Frame()->m_projectPath, m_project);
        QVERIFY(app.Frame()->windowTitle().endsWith(QStringLiteral(" - [first.kf7]")));
        // The project window fills the workspace.
        QTRY_COMPARE(app.Frame()->MDIGetActive()->size(), app.Frame()->centralWidget()->size());
        CloseFrame(app);
        app.ExitInstance(0);
    }

    void relativePathFromTheCommandLineOpensAsAbsolute()
    {
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        CParamToolApp app;
        const bool started = app.InitInstance({QFileInfo(m_project).fileName()});
        // Restored before the result is checked: a failed QVERIFY returns at once and would leave
        // the later tests running in the temporary directory.
        QDir::setCurrent(saved);
        QVERIFY(started);
        // A bare "first.kf7" has to be made absolute on opening, otherwise it would lose its
        // meaning once the working directory has changed back.
        QCOMPARE(app.Frame()->m_projectPath, m_project);
        QCOMPARE(app.Frame()->PaneText(0), QStringLiteral("File name:first.kf7"));
        QCOMPARE((*app.ProjectRecentList())[0], m_project);
        QCOMPARE((*app.StandardRecentList())[0], m_project);
        CloseFrame(app);
        app.ExitInstance(0);
    }

    void aFileThatCannotBeOpenedEndsTheProgram()
    {
        // Stored first, so that the end of the test can tell an untouched list from one that took
        // in the missing path.
        Profile::WriteString(kSection, QStringLiteral("MyFile1"), m_second);
        const QString missing = m_dir.filePath(QStringLiteral("missing.kf7"));
        CParamToolApp app;
        MessageRecorder messages;
        QVERIFY(!app.InitInstance({missing}));
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().contains(missing));
        QVERIFY(!app.Frame()->MDIGetActive());
        // ExitInstance hands back the code it was given, and it is called even though InitInstance
        // returned false.
        QCOMPARE(app.ExitInstance(1), 1);
        // The list goes back to the profile as it was.
        QCOMPARE(Entry(kSection, 1), m_second);
        QCOMPARE(Entry(kSection, 2), QString());
    }

    void droppedFileReplacesTheProject()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({m_project}));
        CMainFrame* frame = app.Frame();
        QVERIFY(frame->acceptDrops());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_second)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        // The events are sent by hand, so nothing else would hold back the drop if the frame had
        // refused the drag.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &drop);
        QCOMPARE(app.DocTemplate()->Documents().size(), size_t(1));
        QCOMPARE(frame->m_projectPath, m_second);
        QCOMPARE((*app.ProjectRecentList())[0], m_second);
        CloseFrame(app);
        app.ExitInstance(0);
    }

    void printSetupAndExitAreTheApplications()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        QStringList shown;
        // The handler stands in for running the dialog: it notes the class and returns Rejected,
        // so the test does not wait for a user.
        const ModalHandler previous = SetModalHandler([&shown](QDialog& dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            return int(QDialog::Rejected);
        });
        QVERIFY(app.Frame()->OnCmdMsg(ID_FILE_PRINT_SETUP));
        SetModalHandler(previous);
        QCOMPARE(shown, QStringList{QStringLiteral("QPageSetupDialog")});
        QVERIFY(app.Frame()->isVisible());
        QVERIFY(app.Frame()->OnCmdMsg(ID_APP_EXIT));
        // The exit command closes the frame but does not end the program object. ExitInstance
        // still has to follow.
        QVERIFY(!app.Frame()->isVisible());
        app.ExitInstance(0);
    }

    void shutDownOrder()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({m_project}));
        CMainFrame* frame = app.Frame();
        frame->GetActiveDocument()->SetModifiedFlag(true);
        // Turned on so that the 0 recorded at the prompt proves closing switched it off first.
        frame->m_bAutoRefresh = true;

        // At the save prompt automatic refresh has stopped and the project is still open.
        QStringList steps;
        int answer = IDCANCEL;
        // The handler holds references to steps, answer and frame. It therefore has to be taken
        // out before they go, while a changed answer works without installing it again.
        const MessageHandler previous = SetMessageHandler([&](const QString& text, int, int) {
            steps << QStringLiteral("prompt:%1:%2:%3")
                         .arg(text)
                         .arg(frame->m_bAutoRefresh ? 1 : 0)
                         .arg(frame->MDIGetActive() ? 1 : 0);
            return answer;
        });
        const QString prompt = LoadString(IDS_FILE_MODIFIED);
        // Cancel stops the closing, so close() returns false and the project stays open.
        QVERIFY(!frame->close());
        QCOMPARE(steps, QStringList{QStringLiteral("prompt:%1:0:1").arg(prompt)});
        QVERIFY(frame->MDIGetActive());

        answer = IDNO;
        // The cancelled attempt had already stopped the refresh, so it is set again to make the
        // second recorded 0 mean something.
        frame->m_bAutoRefresh = true;
        QVERIFY(frame->close());
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps.last(), QStringLiteral("prompt:%1:0:1").arg(prompt));
        QVERIFY(!frame->MDIGetActive());
        QVERIFY(app.DocTemplate()->Documents().empty());
        SetMessageHandler(previous);

        // Then the frame goes, then the resource set, then the list is written.
        QVERIFY(ResourceSet::IsLoaded());
        // The profile was emptied before the test and is still empty here, so closing the frame
        // has not written the list.
        QCOMPARE(Entry(kSection, 1), QString());
        QCOMPARE(app.ExitInstance(0), 0);
        QVERIFY(!MainFrame());
        QVERIFY(!ResourceSet::IsLoaded());
        QCOMPARE(Entry(kSection, 1), m_project);
        // ExitInstance has just unloaded the resource set, so one is loaded again before the test
        // ends.
        QVERIFY(LoadTestResources());
    }

private:
    // Clears the modified flag first so that closing asks no question. After this the frame is
    // closed but still exists, as ExitInstance is what removes it. A failed QVERIFY in here marks
    // the test as failed but returns only from this helper.
    static void CloseFrame(CParamToolApp& app)
    {
        if (CM380Doc* doc = app.Frame()->GetActiveDocument())
            doc->SetModifiedFlag(false);
        QVERIFY(app.Frame()->close());
    }

    void ClearProfile()
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(Profile::kProfileKey),
                           QStringLiteral("K740-Tandrel"));
        // The cleared settings reach the disk at the latest when the local object is destroyed at
        // the end of this method, before the test starts its program.
        settings.clear();
    }

    // Holds both project files and is deleted together with the test object.
    QTemporaryDir m_dir;
    QString m_project;
    QString m_second;
};

// Creates the application object that the widgets need, then runs the private slots in the order
// they are declared.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
