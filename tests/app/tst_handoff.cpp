// The start-up hand-off file on the program's own start: mode 1 opens the named project, mode 2
// connects to a simulated drive and starts a new project online; the file is gone afterwards, and
// a file that is not the user's own regular file is left unread.
#include "AppTestEnv.h"
#include "ChildFrm.h"
#include "CommSettingsFile.h"
#include "DocumentTemplate.h"
#include "DriveSimulator.h"
#include "DriveTables.h"
#include "InverterLink.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "SimPtyServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <unistd.h>
#include <QtTest>

namespace {
// The simulated drive answers at this station alone, so a job that names 5 reaches it and one that
// names 7 gets no reply.
constexpr int kStation = 5;
constexpr std::uint16_t kRegister252F = 0x252F;

// The file is opened without text mode, so "\r\n" and "\n" land on disk as given. It closes when
// the function returns, and the program then finds the whole content. A short write counts as
// failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// Each test writes or places a hand-off file, lets the application look at it, and then checks the
// frame, the settings and whether the file is still there.
class TestHandOff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(PrepareAppTest(m_dir));
        QVERIFY(m_tempDir.isValid());
        // The user's own temporary directory of these tests.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_tempDir.path()));
        m_handOff = m_tempDir.filePath(QStringLiteral("curfile.ini"));
        m_project = m_dir.filePath(QStringLiteral("handed.kf7"));
        m_other = m_dir.filePath(QStringLiteral("other.kf7"));
        // This application only makes the two project files. It is ended before the first test,
        // because each test starts one of its own.
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        for (const QString& path : {m_project, m_other}) {
            // An empty path gives a new document, which is then saved under the wanted name and
            // closed before the next is made.
            CDocument* doc = app.DocTemplate()->OpenDocumentFile(QString());
            QVERIFY(doc && doc->OnSaveDocument(path));
            app.DocTemplate()->CloseAllDocuments();
        }
        app.ExitInstance(0);
    }

    // The order matters: the application may still hold the port open, and the port server is
    // built on the simulator. The application is null when a test was skipped before starting it.
    void cleanup()
    {
        if (m_app) {
            m_app->ExitInstance(0);
            m_app.reset();
        }
        m_pty.reset();
        m_sim.reset();
        // For a symbolic link this removes the link and leaves its target alone. A directory is
        // not removed here, so the directory case does that itself.
        QFile::remove(m_handOff);
    }

    // Named relative to the directory the program runs in, after a project the command line
    // opened: the one project window shows the handed project by its full path.
    void modeOneOpensTheNamedProject()
    {
        QVERIFY(WriteFile(m_handOff, "1\r\nhanded.kf7\r\n"));
        const QString previous = QDir::currentPath();
        // The relative name in the file can only resolve to m_project while this is the current
        // directory.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        m_app = std::make_unique<CParamToolApp>();
        const bool started = m_app->InitInstance({m_other});
        // The old directory is put back before the check, since a failing QVERIFY leaves the
        // function at once and later tests would run in the wrong place.
        QDir::setCurrent(previous);
        QVERIFY(started);
        CMainFrame* frame = m_app->Frame();
        // The command line named m_other, so this path shows both that the hand-off came second
        // and that its relative name was made absolute.
        QCOMPARE(frame->m_projectPath, m_project);
        QCOMPARE(m_app->DocTemplate()->Documents().size(), size_t(1));
        QCOMPARE(frame->StatusPaneLabel(0)->text(), QStringLiteral("File name:handed.kf7"));
        QVERIFY(!QFile::exists(m_handOff));
    }

    void refusedFilesAreLeftUnread_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symlink") << QStringLiteral("symlink");
        QTest::newRow("directory") << QStringLiteral("directory");
        QTest::newRow("other owner") << QStringLiteral("other owner");
    }

    void refusedFilesAreLeftUnread()
    {
        QFETCH(QString, kind);
        const QString target = m_dir.filePath(QStringLiteral("job.ini"));
        // The content is a valid mode 1 job for an existing project. If the program read it, a
        // document would open, so having no document proves the refusal.
        QVERIFY(WriteFile(target, "1\n" + QFile::encodeName(m_project) + "\n"));
        if (kind == QLatin1String("symlink")) {
            QVERIFY(QFile::link(target, m_handOff));
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(m_tempDir.path()).mkdir(QStringLiteral("curfile.ini")));
        } else {
            if (geteuid() != 0)
                QSKIP("needs the superuser to give a file away");
            // A copy is given away, so the target itself keeps its owner.
            QVERIFY(QFile::copy(target, m_handOff));
            QCOMPARE(chown(QFile::encodeName(m_handOff).constData(), 4321, 4321), 0);
        }
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(!m_app->Frame()->GetActiveDocument());
        // exists() follows a link to its target, so isSymLink() is asked as well to accept the
        // link for itself.
        QVERIFY(QFileInfo(m_handOff).exists() || QFileInfo(m_handOff).isSymLink());
        if (kind == QLatin1String("directory"))
            QVERIFY(QDir(m_tempDir.path()).rmdir(QStringLiteral("curfile.ini")));
    }

    // The example of the job: 9600 baud, 8 data bits, no parity, one stop bit, station 5, 60 Hz,
    // on a drive of code 1205 whose 0x252F reads 272.
    void modeTwoStartsANewProjectOnline()
    {
        StartDrive(272);
        // The application starts before the file is written, so start-up finds no job and the call
        // to TakeHandOffJob below is the one that handles it.
        StartApp();
        MessageRecorder messages;
        // The lines are the mode, port, baud rate, line format, station and base frequency choice.
        // In 801 the digits stand for 8 data bits, no parity and 1 stop bit.
        QVERIFY(WriteFile(m_handOff, "2\n" + QByteArray::fromStdString(m_pty->DevicePath()) + "\n9600\n801\n5\n1\n"));
        m_app->TakeHandOffJob();

        CMainFrame* frame = m_app->Frame();
        QVERIFY(messages.Texts().isEmpty());
        QVERIFY(!QFile::exists(m_handOff));
        QVERIFY(frame->m_bConnected);
        QVERIFY(frame->Link() && frame->Link()->IsOpen());
        QCOMPARE(frame->m_stations, std::vector<int>{kStation});
        // The mark goes into the upper 16 bits: 272 is 0x110, shifted it is 0x1100000, and adding
        // 1205 gives 17826997.
        QCOMPARE(frame->m_projectModel, 1205 + 0x1100000);
        QCOMPARE(frame->m_projectModel, 17826997);
        QCOMPARE(GetModelClass(frame->m_projectModel), 400);
        QCOMPARE(frame->m_projectModelName, QString());
        QCOMPARE(frame->m_baseFrequency, 1);
        QCOMPARE(QString::fromStdString(m_pty->DevicePath()), g_commPortPath);
        // These are list positions, not values: 1 for 9600 baud, 1 for 8 data bits, 2 for no
        // parity and 0 for one stop bit.
        QCOMPARE((QList<int>{g_baudIndex, g_dataBitsIndex, g_parityIndex, g_stopBitsIndex}), (QList<int>{1, 1, 2, 0}));
        QCOMPARE(g_stationText, QStringLiteral("5"));
        QCOMPARE(m_app->DocTemplate()->Documents().size(), size_t(1));
        QCOMPARE(frame->MDIGetActive()->windowTitle(), QStringLiteral("New Project"));
        // The drive's version word 1234 is shown in thousandths.
        QCOMPARE(frame->StatusPaneLabel(1)->text(), QStringLiteral("Version:1.234"));
        QCOMPARE(frame->StatusPaneLabel(2)->text(), QStringLiteral("Station Num:5"));
        QCOMPARE(frame->StatusPaneLabel(3)->text(), QStringLiteral("Model:"));
        QCOMPARE(frame->StatusPaneLabel(4)->text(), QStringLiteral("Online"));
        // The job's own connection: the link watch is not started.
        QVERIFY(!frame->findChild<QTimer*>(QStringLiteral("linkWatchTimer"))->isActive());
    }

    // Without the mark, a project already open is replaced: one project window stays.
    void modeTwoReplacesTheOpenProject()
    {
        StartDrive(0);
        StartApp();
        QVERIFY(m_app->OpenProject(m_project) != 0);
        QVERIFY(WriteFile(m_handOff, "2\n" + QByteArray::fromStdString(m_pty->DevicePath()) + "\n19200\n821\n5\n0\n"));
        m_app->TakeHandOffJob();
        CMainFrame* frame = m_app->Frame();
        QVERIFY(frame->m_bConnected);
        // With 0 in the register nothing is added to the drive code, and the plain 1205 has a
        // model name.
        QCOMPARE(frame->m_projectModel, 1205);
        QCOMPARE(frame->m_projectModelName, QStringLiteral("K740-2P5-Hxx"));
        QCOMPARE(m_app->DocTemplate()->Documents().size(), size_t(1));
        // An empty path shows that the window left is the new, unsaved project and not m_project.
        QCOMPARE(frame->m_projectPath, QString());
    }

    void modeTwoFailures_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("linkKept");
        QTest::addColumn<int>("stations");
        const QStringList port{QStringLiteral("Can't Open the Port!")};
        // The port opens but station 7 is silent, so the link object stays, closed, and the
        // station stays listed.
        QTest::newRow("silent station") << QByteArray("9600\n801\n7\n0\n")
                                        << QStringList{QStringLiteral("Communication error!")} << true << 1;
        // 33 is refused before a link is made or a station is listed.
        QTest::newRow("station out of range")
            << QByteArray("9600\n801\n33\n0\n")
            << QStringList{QStringLiteral("The station number in the start-up file must be from 1 to 32!")} << false << 0;
        // The station is good and gets listed, but this port name ends the job before a link
        // exists.
        QTest::newRow("network port") << QByteArray("9600\n801\n5\n0\n") << port << false << 1;
    }

    void modeTwoFailures()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, texts);
        QFETCH(bool, linkKept);
        QFETCH(int, stations);
        StartDrive(0);
        StartApp();
        MessageRecorder messages;
        // The device path is known only at run time and cannot stand in the table, so the row's
        // name selects the port.
        const QByteArray port = QTest::currentDataTag() == QByteArray("network port") ? QByteArray("TCPIP")
                                                                                    : QByteArray(m_pty->DevicePath().c_str());
        QVERIFY(WriteFile(m_handOff, "2\n" + port + "\n" + lines));
        m_app->TakeHandOffJob();
        CMainFrame* frame = m_app->Frame();
        QCOMPARE(messages.Texts(), texts);
        QVERIFY(!QFile::exists(m_handOff));
        QVERIFY(!frame->m_bConnected);
        QVERIFY(!frame->GetActiveDocument());
        QCOMPARE(frame->Link() != nullptr, linkKept);
        if (frame->Link())
            QVERIFY(!frame->Link()->IsOpen());
        QCOMPARE(int(frame->m_stations.size()), stations);
        // The job's settings were saved before anything failed.
        ApplyCommSettings(CommSettings());
        // The globals were just reset, so the values checked below can only come from the saved
        // file.
        QVERIFY(LoadCommSettingsFile());
        // Item 2 of the split lines is the station, for example "7". Even the refused 33 is saved.
        QCOMPARE(g_stationText, QString::fromLatin1(lines.split('\n').value(2)));
        QCOMPARE(g_baudIndex, 1);
    }

private:
    void StartDrive(int mark)
    {
        m_sim = std::make_unique<DriveSimulator>(std::vector<int>{kStation}, 1205, 1234);
        // The register is set before the server starts, so the first request already sees the
        // mark.
        m_sim->SetRegister(kStation, kRegister252F, std::uint16_t(mark));
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
    }

    void StartApp()
    {
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_tempDir;
    QString m_handOff;
    QString m_project;
    QString m_other;
    // Members are destroyed in reverse order, which matches cleanup: application, port server,
    // simulator.
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<CParamToolApp> m_app;
};

QTEST_MAIN(TestHandOff)
#include "tst_handoff.moc"
