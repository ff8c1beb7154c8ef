/*
 * Exercises the services between the program and its desktop: message boxes, binary archives, file
 * choosers, stored settings and the private temporary folder. Message boxes and choosers go
 * through a replaceable handler shared by the whole process, so the tests answer them from code
 * and put the previous handler back. The settings path and the environment are shared in the same
 * way and are redirected to temporary folders. Archives hold no shared state: bytes from a writer
 * are handed straight to a reader.
 */
#include "Archive.h"
#include "FileDialogService.h"
#include "MessageRecorder.h"
#include "Profile.h"
#include "UserTempDir.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Queued answers are used up first: the first question gets the queued IDYES, the second falls
// back to the IDNO given at construction.
TEST(MessageService, RecorderLogsAndAnswersFromItsScript)
{
    MessageRecorder recorder(IDNO);
    recorder.Answer(IDYES);
    EXPECT_EQ(ShowMessage(QStringLiteral("first"), MB_YESNOCANCEL, MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ShowMessage(QStringLiteral("second"), MB_YESNO), IDNO);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Texts(), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(recorder.Messages()[0].buttons, MB_YESNOCANCEL);
    EXPECT_EQ(recorder.Messages()[0].icon, MB_ICONQUESTION);
}

// With nobody to ask, the reply is the one that commits to least among the buttons offered: Cancel
// if present, else No, and OK when it is the sole button.
TEST(MessageService, WithoutHandlerTheAnswerIsCautious)
{
    const MessageHandler previous = SetMessageHandler(nullptr);
    EXPECT_EQ(ShowMessage(QStringLiteral("x"), MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(ShowMessage(QStringLiteral("x"), MB_YESNO), IDNO);
    EXPECT_EQ(ShowMessage(QStringLiteral("x"), MB_OK), IDOK);
    SetMessageHandler(previous);
}

TEST(Archive, WritesLittleEndianAndReadsBack)
{
    ArchiveWriter w;
    w.WriteInt32(2);
    w.WriteInt32(-1);
    w.WriteText(QStringLiteral("ab"));
    w.WriteText(QString());
    // Two integers of 4 bytes, a count of 4 with 2 letters, and a count of 4 for the empty text
    // make 18. The length is given because the data holds zero bytes, and "ab" is a literal of its
    // own because a and b would otherwise be read as hex digits of the escape before them.
    EXPECT_EQ(w.Data(), QByteArray("\x02\x00\x00\x00\xff\xff\xff\xff\x02\x00\x00\x00" "ab" "\x00\x00\x00\x00", 18));

    // The format carries no type marks, so the reads must follow the order of the writes.
    ArchiveReader r(w.Data());
    EXPECT_EQ(r.ReadInt32(), 2);
    EXPECT_EQ(r.ReadInt32(), -1);
    EXPECT_EQ(r.ReadText(), QStringLiteral("ab"));
    EXPECT_EQ(r.ReadText(), QString());
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.AtEnd());
}

TEST(Archive, HostileCountsFailTheReader)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The counts are -1, 5 with two bytes left, and 2130706432 with none left. The last case ends
    // before the count itself is complete.
    const Case cases[] = {
        {"negative count", QByteArray("\xff\xff\xff\xff", 4)},
        {"count past the end", QByteArray("\x05\x00\x00\x00" "ab", 6)},
        {"huge count", QByteArray("\x00\x00\x00\x7f", 4)},
        {"short integer", QByteArray("\x01\x00", 2)},
    };
    for (const Case& c : cases) {
        // A text read takes the count first, so each bad count must be refused before it is used
        // as a length. The failure sticks to the reader, which is why a caller may check Ok once
        // after a series of reads.
        ArchiveReader r(c.bytes);
        EXPECT_EQ(r.ReadText(), QString()) << c.what;
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_EQ(r.ReadInt32(), 0) << c.what << ": reads after a failure give nothing";
    }
}

TEST(FileDialogService, ScriptedChooserAndDefaultExtension)
{
    // The extension comes as a filter pattern; its star is dropped and the rest appended, unless
    // the path already ends that way.
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/p/a"), QStringLiteral("*.kf7")), QStringLiteral("/p/a.kf7"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/p/a.kf7"), QStringLiteral("*.kf7")), QStringLiteral("/p/a.kf7"));

    FileDialogRequest seen;
    // The handler answers without an extension, so the .kf7 expected below must be added by
    // ChooseFilePath after the handler returns. The copy of the request shows that its save flag
    // arrived.
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& r, QString* path) {
        seen = r;
        *path = QStringLiteral("/tmp/x");
        return true;
    });
    FileDialogRequest request;
    request.save = true;
    request.defaultExtension = QStringLiteral("*.kf7");
    QString path;
    EXPECT_TRUE(ChooseFilePath(request, &path));
    EXPECT_EQ(path, QStringLiteral("/tmp/x.kf7"));
    EXPECT_TRUE(seen.save);
    SetFileDialogHandler(nullptr);
    // Without a handler the choice counts as cancelled.
    EXPECT_FALSE(ChooseFilePath(request, &path));
    SetFileDialogHandler(previous);
}

// The start folder falls back, in turn, from the open project's folder to the last folder chosen
// for the kind, to home, whenever a folder is gone; a cancelled chooser remembers nothing.
TEST(FileDialogService, StartFolderFallsBackWhenAFolderIsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Keeps the remembered folder out of the user's own settings and starts with none stored.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("profile")));
    const QString project = dir.filePath(QStringLiteral("project"));
    const QString last = dir.filePath(QStringLiteral("last"));
    ASSERT_TRUE(QDir().mkpath(project) && QDir().mkpath(last));

    QString answer;
    // An empty answer plays the cancelled chooser, so one handler serves both outcomes.
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest&, QString* path) {
        *path = answer;
        return !answer.isEmpty();
    });
    FileDialogRequest request;
    request.kind = FileKind::Parameters;
    QString path;
    // Choosing this file stores its folder as the last one for the Parameters kind. The file
    // itself need not exist.
    answer = last + QStringLiteral("/set.csv");
    ASSERT_TRUE(ChooseFilePath(request, &path));
    request.projectPath = project + QStringLiteral("/p.kf7");
    // The project's folder wins although a last folder is already stored.
    EXPECT_EQ(StartFolder(request), project);
    answer.clear();
    EXPECT_FALSE(ChooseFilePath(request, &path));

    ASSERT_TRUE(QDir(project).removeRecursively());
    EXPECT_EQ(StartFolder(request), last) << "the project's folder is gone";
    // With no project path at all the stored folder is used, and it must still be the one from
    // before the cancelled choice.
    request.projectPath.clear();
    EXPECT_EQ(StartFolder(request), last) << "the cancelled chooser changed the last folder";
    ASSERT_TRUE(QDir(last).removeRecursively());
    EXPECT_EQ(StartFolder(request), QDir::homePath()) << "the last folder is gone";

    SetFileDialogHandler(previous);
    // The path holds for the whole process, and the temporary folder is deleted when this test
    // ends.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TEST(Profile, KeepsEntriesUnderItsSection)
{
    QStandardPaths::setTestModeEnabled(true);
    const ScopedSettingsDir settings;
    Profile::WriteString(QStringLiteral("My Recent File List"), QStringLiteral("MyFile1"), QStringLiteral("/p/a.kf7"));
    Profile::WriteInt(QStringLiteral("Settings"), QStringLiteral("Count"), 4);
    EXPECT_EQ(Profile::GetString(QStringLiteral("My Recent File List"), QStringLiteral("MyFile1")), QStringLiteral("/p/a.kf7"));
    EXPECT_EQ(Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("Count"), 0), 4);
    EXPECT_EQ(Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("Missing"), 7), 7);
    Profile::RemoveEntry(QStringLiteral("My Recent File List"), QStringLiteral("MyFile1"));
    // The dash is returned as the default, which shows that the entry is gone and not merely
    // empty.
    EXPECT_EQ(Profile::GetString(QStringLiteral("My Recent File List"), QStringLiteral("MyFile1"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_TRUE(Profile::FilePath().contains(QLatin1String(Profile::kProfileKey)));
}

// The folder candidates are tried through the environment: first a private folder that is
// accepted, then two that must be refused, which leaves the per-user fallback.
TEST(UserTempDir, RefusesSharedAndForeignPlaces)
{
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    chmod(QFile::encodeName(own.path()).constData(), 0700);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own.path()));
    EXPECT_EQ(UserTempDir(), own.path());

    // A world-writable directory and a symlink are both passed over.
    const QString shared = own.path() + QStringLiteral("/shared");
    QDir().mkdir(shared);
    // The mode is set separately because the umask would trim the one given at creation.
    chmod(QFile::encodeName(shared).constData(), 0777);
    const QString link = own.path() + QStringLiteral("/link");
    QFile::link(own.path(), link);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared));
    // The link points at the very folder accepted above, so its being a link is the one reason to
    // pass it over.
    qputenv("TMPDIR", QFile::encodeName(link));
    const QString fallback = UserTempDir();
    // The effective user number in the name gives each user a separate folder under /tmp.
    EXPECT_EQ(fallback, QStringLiteral("/tmp/k740-%1").arg(geteuid()));
    struct stat st {};
    // Unlike stat, lstat does not follow a link, so the mode checked is that of the entry itself.
    ASSERT_EQ(lstat(QFile::encodeName(fallback).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const QString file = own.path() + QStringLiteral("/f");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(IsOwnRegularFile(file));
    QFile::link(file, own.path() + QStringLiteral("/flink"));
    // The link leads to the file just accepted, and the folder belongs to the same user; both fail
    // because of what kind of entry they are.
    EXPECT_FALSE(IsOwnRegularFile(own.path() + QStringLiteral("/flink")));
    EXPECT_FALSE(IsOwnRegularFile(own.path()));

    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTmp);
}
