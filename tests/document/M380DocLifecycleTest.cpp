/*
 * Takes projects through new, save, save as, open and close in a temporary directory, then checks
 * the document, the frame state, the file bytes and the messages. Projects are made through the
 * document template, which builds the document and reports recent paths, titles and closed windows
 * to hooks that the fixture logs. The frame is shared state: project path, model, base frequency
 * and graph settings live there, so a test sets them before the call that depends on them.
 * Scripted dialogs and message recorders take effect by being constructed, so they must exist
 * before the call that would ask the user.
 */
#include "DocTestEnv.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "MessageRecorder.h"
#include "ProjectBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
CM380Doc* AsProject(CDocument* doc)
{
    // The cast gives null for a null document as well as for one of another class, so a single
    // ASSERT_NE on the result covers both a refused open and a wrong type.
    return dynamic_cast<CM380Doc*>(doc);
}

// The set value of every entry, as one comparable text.
QString SetValues(const CM380Doc& doc)
{
    QStringList values;
    // Values are joined in group and entry order, so two different values that trade places show
    // up as a difference too.
    for (const ParamGroup& g : doc.m_groups)
        for (const ParamEntry& e : g.entries)
            values << e.setValue;
    return values.join(QLatin1Char(','));
}
} // namespace

// Members are destroyed in reverse order of declaration: the template goes before the frame it
// works with, and the temporary directory is removed last. The log lists keep call order, so a
// test can check how often a hook ran as well as with what.
class M380DocLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on missing
        // resources or without a directory.
        ASSERT_TRUE(LoadTestResources());
        ASSERT_TRUE(dir.isValid());
        // The frame is held by pointer because it may only be made here, after the resources have
        // loaded.
        scope = std::make_unique<ScopedFrame>();
        hooks.addToRecentFiles = [this](const QString& path) { recent << path; };
        hooks.titleChanged = [this](CDocument& doc) { titles << doc.GetTitle(); };
        hooks.closeWindow = [this](CDocument& doc) { closed << doc.GetTitle(); };
        docTemplate.SetHooks(hooks);
    }

    // Valid only once SetUp has filled scope, as it dereferences the pointer.
    CFrameState& Frame() { return scope->frame; }
    QString PathIn(const QString& name) const { return dir.filePath(name); }
    // An empty path makes the template start a new project instead of reading a file. A refusal
    // comes back as null.
    CM380Doc* NewProject() { return AsProject(docTemplate.OpenDocumentFile(QString())); }

    QTemporaryDir dir;
    std::unique_ptr<ScopedFrame> scope;
    DocTemplateHooks hooks;
    CDocTemplate docTemplate{[] { return CM380Doc::CreateObject(); }};
    QStringList recent;
    QStringList titles;
    QStringList closed;
};

TEST_F(M380DocLifecycleTest, NewProject)
{
    // Model and base frequency are set first because the new project takes its default values from
    // them. The graph and display fields get values other than their start values, so that their
    // reset is visible below.
    Frame().m_projectModel = 402;
    Frame().m_projectModelName = QStringLiteral("K740-402-Hxx");
    Frame().m_baseFrequency = 1;
    Frame().m_graphItem[1] = 6;
    Frame().m_graphStationIndex = 2;
    Frame().m_displayMode = 0;

    // Making the document alone leaves the frame as it is.
    const QString before = FrameSnapshot(Frame());
    delete CM380Doc::CreateObject();
    EXPECT_EQ(FrameSnapshot(Frame()), before);

    CM380Doc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(docTemplate.GetFirstDocument(), doc);
    // Filling in the default values does not count as an edit, so an untouched new project can be
    // closed without a prompt.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Frame().PaneText(0), QStringLiteral("File name:New Project"));
    EXPECT_EQ(Frame().PaneText(3), QStringLiteral("Model:K740-402-Hxx"));
    // Starting a project resets the graph and display settings but keeps the model that was chosen
    // beforehand.
    EXPECT_EQ(Frame().m_graphItem[1], 0);
    EXPECT_EQ(Frame().m_graphStationIndex, 0);
    EXPECT_EQ(Frame().m_displayMode, 1);
    EXPECT_EQ(doc->m_initTable.size(), 22u);
    // Cells of the fixture table are named by place: r0c24 is row 0, column 24, the column model
    // 402 reads for this entry. Both columns show it because m_applyInitToSetValues is 1.
    EXPECT_EQ(doc->Entry(1, 1)->defaultValue, QStringLiteral("r0c24"));
    EXPECT_EQ(doc->Entry(1, 1)->setValue, QStringLiteral("r0c24"));
    // 1715 is the rated speed for model 402 at 60 Hz, which flag 1 selects; flag 0 would give
    // 1430.
    EXPECT_EQ(doc->Entry(2, 3)->setValue, QStringLiteral("1715"));
    EXPECT_EQ(doc->m_applyInitToSetValues, 1);
    EXPECT_EQ(doc->m_printTitle, QStringLiteral("Parameter Setting List"));
    EXPECT_TRUE(doc->m_printName.isEmpty());
    EXPECT_TRUE(doc->m_printDepartment.isEmpty());
}

TEST_F(M380DocLifecycleTest, SaveWithThePathDialogCancelled)
{
    CM380Doc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    // With no answers scripted, the dialog behaves as if the user cancelled it.
    ScriptedFileDialog dialog;
    EXPECT_FALSE(doc->Save());
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_TRUE(dialog.lastRequest.save);
    // Cancelling must leave everything as it was: no path is remembered, the project still counts
    // as modified, and nothing enters the recent list.
    EXPECT_TRUE(Frame().m_projectPath.isEmpty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_EQ(Frame().PaneText(0), QStringLiteral("File name:New Project"));
}

TEST_F(M380DocLifecycleTest, SaveAsksForAPathOnce)
{
    CM380Doc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    ScriptedFileDialog dialog;
    // The answer has no extension, yet the file is expected as pump.kf7, so the suffix is added
    // before the path is stored and used.
    dialog.answers = {PathIn(QStringLiteral("pump"))};
    ASSERT_TRUE(doc->Save());
    const QString path = PathIn(QStringLiteral("pump.kf7"));
    EXPECT_EQ(Frame().m_projectPath, path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(recent, QStringList{path});
    // value() returns an empty string for an index out of range, so if no title was ever reported
    // this fails as a plain mismatch instead of reading outside the list.
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("pump.kf7"));
    EXPECT_EQ(Frame().PaneText(0), QStringLiteral("File name:pump.kf7"));

    // The second save must reuse the path kept in the frame. The call count stays at 1, and the
    // new text in the file shows that it was really written again.
    doc->m_printName = QStringLiteral("second");
    EXPECT_TRUE(doc->Save());
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_TRUE(ReadBytes(path).contains("second"));
}

TEST_F(M380DocLifecycleTest, SaveAs)
{
    CM380Doc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    const QString first = PathIn(QStringLiteral("first.kf7"));
    // A path already present in the frame lets Save write straight to that file without any
    // dialog.
    Frame().m_projectPath = first;
    ASSERT_TRUE(doc->Save());
    const QByteArray firstBytes = ReadBytes(first);

    // Without answers the first Save As is cancelled, and the project must stay tied to its first
    // file.
    ScriptedFileDialog dialog;
    EXPECT_FALSE(doc->SaveAs());
    EXPECT_EQ(Frame().m_projectPath, first);
    EXPECT_EQ(Frame().PaneText(0), QStringLiteral("File name:first.kf7"));

    doc->m_printDepartment = QStringLiteral("Service");
    const QString second = PathIn(QStringLiteral("second.kf7"));
    // The same dialog object is given its answer now, so the next request succeeds.
    dialog.answers = {second};
    ASSERT_TRUE(doc->SaveAs());
    EXPECT_EQ(Frame().m_projectPath, second);
    // Unchanged bytes in the first file show that the new department text went only to the second
    // one.
    EXPECT_EQ(ReadBytes(first), firstBytes);
    EXPECT_TRUE(ReadBytes(second).contains("Service"));
    // The cancelled attempt between the two saves adds no entry here.
    EXPECT_EQ(recent, (QStringList{first, second}));
    EXPECT_EQ(Frame().PaneText(0), QStringLiteral("File name:second.kf7"));
}

// Covers two failures at different stages: a value that does not fit the file format, then a path
// that cannot be written. In both the project stays open without a path, so the next save has to
// ask for one.
TEST_F(M380DocLifecycleTest, FailedSaveKeepsTheOldFileAndAsksForAPathNextTime)
{
    CM380Doc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    const QString path = PathIn(QStringLiteral("kept.kf7"));
    Frame().m_projectPath = path;
    ASSERT_TRUE(doc->Save());
    // The bytes of the good save are kept, because the failing save aims at the same path and must
    // not truncate or replace that file.
    const QByteArray old = ReadBytes(path);

    MessageRecorder messages;
    doc->SetModifiedFlag();
    // One hundred characters are more than a text in a project file may have, so the save is
    // refused because of the content.
    doc->Entry(0, 0)->setValue = QString(100, QLatin1Char('9'));
    EXPECT_FALSE(doc->Save());
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("A text of the project is longer than a project file can hold, can't save it!")});
    EXPECT_EQ(ReadBytes(path), old);
    // The failure clears the path, which is what makes the next Save open the dialog.
    EXPECT_TRUE(Frame().m_projectPath.isEmpty());
    EXPECT_TRUE(doc->IsModified());

    messages.Clear();
    // The value is made short again, so the next failure can only come from the path.
    doc->Entry(0, 0)->setValue = QStringLiteral("1");
    // The parent folders do not exist, so no file can be created there.
    const QString nowhere = PathIn(QStringLiteral("no/such/dir/p.kf7"));
    ScriptedFileDialog dialog;
    dialog.answers = {nowhere};
    EXPECT_FALSE(doc->Save());
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Can't save the file %1! The file on disk was left as it was.").arg(nowhere)});
    EXPECT_TRUE(Frame().m_projectPath.isEmpty());
    // Only the one successful save is in the recent list; neither failure added its path.
    EXPECT_EQ(recent, QStringList{path});
}

TEST_F(M380DocLifecycleTest, CloseAsksToSaveAModifiedProject)
{
    const QString prompt = QStringLiteral("The file has been modified,save it or not?");
    // Each row gives the starting state, the button pressed and the dialog result, then whether
    // closing may go on and whether a file must exist afterwards. "No" closes without a file,
    // while a cancelled or failed save after "Yes" blocks closing, so that the edits are not lost.
    const struct {
        const char* what;
        bool modified;
        bool hasPath;
        int answer;
        const char* dialogPath;   // null: the dialog is cancelled
        bool closes;
        bool saved;
    } cases[] = {
        {"not modified", false, true, IDYES, nullptr, true, false},
        {"No", true, true, IDNO, nullptr, true, false},
        {"Cancel", true, true, IDCANCEL, nullptr, false, false},
        {"Yes with a path", true, true, IDYES, nullptr, true, true},
        {"Yes, path dialog cancelled", true, false, IDYES, nullptr, false, false},
        {"Yes, path chosen", true, false, IDYES, "chosen.kf7", true, true},
        {"Yes, save fails", true, false, IDYES, "missing/dir/x.kf7", false, false},
    };
    for (const auto& c : cases) {
        CM380Doc* doc = NewProject();
        ASSERT_NE(doc, nullptr);
        const QString own = PathIn(QStringLiteral("own.kf7"));
        // Files from earlier rows are removed, as a leftover would make the existence check below
        // pass or fail for the wrong reason.
        QFile::remove(own);
        QFile::remove(PathIn(QStringLiteral("chosen.kf7")));
        // With an empty path, a "Yes" has to go through the file dialog.
        Frame().m_projectPath = c.hasPath ? own : QString();
        doc->SetModifiedFlag(c.modified);
        ScriptedFileDialog dialog;
        // Rows without a path leave the answers empty, which cancels the dialog.
        if (c.dialogPath)
            dialog.answers = {PathIn(QLatin1String(c.dialogPath))};
        // The recorder answers each message box with the button it was constructed with.
        MessageRecorder messages(c.answer);
        // The result tells whether closing may go on. The document itself stays open, which is why
        // it can still be read below.
        EXPECT_EQ(docTemplate.SaveAllModified(), c.closes) << c.what;
        // Being fatal, this check stops the test before Messages()[0] is read from an empty list.
        ASSERT_FALSE(messages.Messages().empty() && c.modified) << c.what;
        if (c.modified) {
            EXPECT_EQ(messages.Messages()[0].text, prompt) << c.what;
            EXPECT_EQ(messages.Messages()[0].buttons, MB_YESNOCANCEL);
            EXPECT_EQ(messages.Messages()[0].icon, MB_ICONINFORMATION);
        } else {
            EXPECT_TRUE(messages.Messages().empty()) << c.what;
        }
        // The file a save would write: the project's own path if it has one, else the dialog's
        // choice, else none. For the failing row this is missing/dir/x.kf7, which must not exist
        // afterwards.
        const QString target = c.hasPath ? own : (c.dialogPath ? PathIn(QLatin1String(c.dialogPath)) : QString());
        EXPECT_EQ(!target.isEmpty() && QFile::exists(target), c.saved) << c.what;
        // Only a completed save clears the flag. After "No" the project may close but still counts
        // as modified.
        EXPECT_EQ(doc->IsModified(), c.modified && !c.saved) << c.what;
        // Removes this row's project even where the answer kept it open, so the next row's
        // SaveAllModified meets only its own document.
        docTemplate.CloseAllDocuments();
    }
}

// Saves a project with edits in several places, changes the frame to other values, opens the file
// and expects the earlier state back.
TEST_F(M380DocLifecycleTest, SaveAndOpenRoundTrip)
{
    Frame().m_projectModel = 402;
    Frame().m_projectModelName = QStringLiteral("K740-402-Hxx");
    Frame().m_baseFrequency = 1;
    CM380Doc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    doc->Entry(0, 11)->setValue = QStringLiteral("55.50");
    doc->Entry(1, 1)->setValue = QStringLiteral("3.3");
    // The simple group is edited as well as the numbered ones, so a loss limited to that group
    // would be noticed.
    doc->Entry(kSimpleGroup, 11)->setValue = QStringLiteral("8.8");
    doc->m_printTitle = QStringLiteral("Pump station");
    doc->m_printName = QStringLiteral("Ann");
    doc->m_printDepartment = QStringLiteral("Service");
    Frame().m_graphItem[2] = 4;
    Frame().m_graphName[2] = QStringLiteral("Output current");
    Frame().m_graphMax[2] = QStringLiteral("20.00");
    Frame().m_graphMin[2] = QStringLiteral("-5.00");
    const QString path = PathIn(QStringLiteral("trip.kf7"));
    Frame().m_projectPath = path;
    ASSERT_TRUE(doc->Save());
    // Both texts are taken after the save and before closing, so they describe exactly the state
    // the file should bring back.
    const QString savedValues = SetValues(*doc);
    const QString savedFrame = FrameSnapshot(Frame());
    docTemplate.CloseAllDocuments();

    // The frame gets a different model, frequency and path, so values that match again after
    // opening must have come from the file.
    Frame().m_projectModel = 1205;
    Frame().m_projectModelName = QStringLiteral("K740-2P5-Hxx");
    Frame().m_baseFrequency = 0;
    Frame().m_projectPath.clear();
    Frame().ResetGraphChannels();
    // Clearing the log leaves only the entry that opening adds.
    recent.clear();
    const int treeBuilds = scope->frame.treeBuilds;

    CM380Doc* opened = AsProject(docTemplate.OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(SetValues(*opened), savedValues);
    EXPECT_EQ(FrameSnapshot(Frame()), savedFrame);
    EXPECT_EQ(opened->m_printTitle, QStringLiteral("Pump station"));
    EXPECT_EQ(opened->m_printName, QStringLiteral("Ann"));
    EXPECT_EQ(opened->m_printDepartment, QStringLiteral("Service"));
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(opened->GetTitle(), QStringLiteral("trip.kf7"));
    EXPECT_EQ(recent, QStringList{path});
    // Opening rebuilds the tree exactly once, not once for each loading step.
    EXPECT_EQ(scope->frame.treeBuilds, treeBuilds + 1);
    EXPECT_EQ(opened->m_applyInitToSetValues, 1);
    // Factory values come from the installation, the set values from the file.
    EXPECT_EQ(opened->Entry(1, 1)->defaultValue, QStringLiteral("r0c24"));
    // The file's frequency flag 1 has replaced the 0 set above; with 0 this entry would read
    // 50.00.
    EXPECT_EQ(opened->Entry(0, 11)->defaultValue, QStringLiteral("60.00"));
    // Entry 02-06 is written only when the base-frequency values go to both columns. Opening fills
    // the factory column alone, so the definition file's d02-06 remains.
    EXPECT_EQ(opened->Entry(2, 6)->defaultValue, QStringLiteral("d02-06"));
    // Change marks and read values are not restored from a file; they start empty for an opened
    // project.
    for (int g = 0; g < kGroupCount; ++g)
        for (int n = 0; n < kParamsPerGroup; ++n)
            EXPECT_EQ(opened->m_changed[g][n], 0);
    for (const ParamGroup& g : opened->m_groups)
        for (const ParamEntry& e : g.entries)
            EXPECT_TRUE(e.readValue.isEmpty());
}

TEST_F(M380DocLifecycleTest, FileWithoutTheOptionalTail)
{
    const QString path = PathIn(QStringLiteral("short.kf7"));
    // The optional tail carries the base-frequency flag followed by the print titles. A file that
    // stops right after the graph block is still complete.
    WriteBytes(path, Head() + Blocks() + Graph());
    Frame().m_baseFrequency = 1;
    CM380Doc* doc = AsProject(docTemplate.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    // With no flag in the file, the frame keeps its own 1, and the factory values below follow it:
    // 60.00 rather than 50.00.
    EXPECT_EQ(Frame().m_baseFrequency, 1);
    EXPECT_EQ(doc->Entry(0, 11)->defaultValue, QStringLiteral("60.00"));
    EXPECT_EQ(doc->m_printTitle, QStringLiteral("Parameter Setting List"));
    EXPECT_TRUE(doc->m_printName.isEmpty());
    EXPECT_EQ(Frame().m_graphName[0], QStringLiteral("Out freq"));
    // Stored values land by position: entry 1 of group 0 is a gap of this installation; entry 0
    // is stored as no parameter and keeps the definition file's value.
    EXPECT_EQ(doc->Entry(0, 1)->setValue, QStringLiteral("7.5"));
    EXPECT_EQ(doc->Entry(0, 0)->setValue, QStringLiteral("s00-00"));
}

TEST_F(M380DocLifecycleTest, FileWithTheFlagButNoTitles)
{
    const QString path = PathIn(QStringLiteral("flag.kf7"));
    // Ending exactly after the flag is accepted. Ending inside the titles is refused as damaged,
    // as HostileFilesChangeNothing checks.
    WriteBytes(path, Head() + Blocks() + Graph() + I32(1));
    Frame().m_baseFrequency = 0;
    CM380Doc* doc = AsProject(docTemplate.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    // The stored 1 replaces the frame's 0 before the factory values are worked out, hence 60.00 on
    // the next line.
    EXPECT_EQ(Frame().m_baseFrequency, 1);
    EXPECT_EQ(doc->Entry(0, 11)->defaultValue, QStringLiteral("60.00"));
    EXPECT_EQ(doc->m_printTitle, QStringLiteral("Parameter Setting List"));
    EXPECT_TRUE(doc->m_printDepartment.isEmpty());
}

TEST_F(M380DocLifecycleTest, StoredPositionsAreMatchedToTheRebuiltStore)
{
    // Every position of 15 groups of 100 is stored as a parameter; the store holds fewer.
    QByteArray present = I32(15);
    QByteArray values = I32(15);
    for (int g = 0; g < 15; ++g) {
        present += I32(100);
        values += I32(100);
        for (int i = 0; i < 100; ++i) {
            // Position 1 of each group is marked as no parameter although a text is stored for it,
            // so that "v" must not reach entry 1.
            present += I32(i == 1 ? 0 : 1);
            values += Txt("v");
        }
    }
    const QString path = PathIn(QStringLiteral("wide.kf7"));
    WriteBytes(path, I32(2) + I32(402) + Txt("Not a model") + present + values + Graph() + Tail());
    CM380Doc* doc = AsProject(docTemplate.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    // The stored name matches no known model, so the stored code 402 is kept, and the name is
    // shown as it is.
    EXPECT_EQ(Frame().m_projectModel, 402);
    EXPECT_EQ(Frame().m_projectModelName, QStringLiteral("Not a model"));
    EXPECT_EQ(doc->Entry(0, 0)->setValue, QStringLiteral("v"));
    EXPECT_EQ(doc->Entry(0, 1)->setValue, QStringLiteral("0"));   // a placeholder, stored as one
    EXPECT_EQ(doc->Entry(kSimpleGroup, 11)->setValue, QStringLiteral("v"));
    // The presence marks cover the full 15 by 100 grid, so they keep positions for which the store
    // has no entry.
    EXPECT_EQ(doc->m_savedPresent[14][99], 1);
}

TEST_F(M380DocLifecycleTest, StoredModelNameGivesTheModelCode)
{
    const QString path = PathIn(QStringLiteral("model.kf7"));
    // Code and name disagree on purpose: 7777 is stored, but the name contains 405, and the name
    // decides.
    WriteBytes(path, I32(2) + I32(7777) + Txt("K740-405-Hxx") + Blocks() + Graph() + Tail());
    ASSERT_NE(docTemplate.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(Frame().m_projectModel, 405);
    EXPECT_EQ(Frame().PaneText(3), QStringLiteral("Model:K740-405-Hxx"));
    EXPECT_EQ(Frame().PaneText(0), QStringLiteral("File name:model.kf7"));
    EXPECT_EQ(Frame().m_projectPath, path);
}

// Opens a series of malformed or oversized files while an edited project is open. Each must be
// refused with its own message, with the frame, the open project and the recent list left as they
// were, so a file has to be checked in full before any of it is applied.
TEST_F(M380DocLifecycleTest, HostileFilesChangeNothing)
{
    const QByteArray longText(100, 'a');
    const QString damaged = QStringLiteral("The file %1 is damaged or incomplete, can't open it!");
    const QString tooMuch = QStringLiteral(
        "The file %1 holds more than a project can keep (groups, parameters, text lengths or settings out of range), "
        "can't open it!");
    const QString tooNew =
        QStringLiteral("The software version is too old, can't open the file! please download the latest version!");
    // Two kinds of refusal are told apart. Data that runs out, or a negative count or length, is
    // "damaged"; a readable count or length above the limit is "more than a project can keep". An
    // entry count of -2 is therefore damaged, while 101 is too much.
    const struct {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"newer version", Head(3) + Blocks() + Graph() + Tail(), tooNew},
        {"empty file", QByteArray(), damaged},
        {"negative name length", I32(2) + I32(402) + I32(-1) + Blocks() + Graph(), damaged},
        {"name length beyond the file", I32(2) + I32(402) + I32(0x7fffffff) + "abc", damaged},
        {"name of 100 bytes", I32(2) + I32(402) + Txt(longText) + Blocks() + Graph(), tooMuch},
        {"16 groups", Head() + I32(16) + QByteArray(64, '\0'), tooMuch},
        {"101 entries", Head() + I32(1) + I32(101) + QByteArray(404, '\0'), tooMuch},
        {"negative entry count", Head() + I32(1) + I32(-2), damaged},
        {"value of 100 bytes", Head() + I32(0) + I32(1) + I32(1) + Txt(longText) + Graph(), tooMuch},
        {"ends inside the graph channels", Head() + Blocks() + Graph().left(40), damaged},
        {"ends inside the titles", Head() + Blocks() + Graph() + I32(0) + Txt("T"), damaged},
    };

    Frame().m_projectModel = 203;
    Frame().m_projectModelName = QStringLiteral("K740-203-Hxx");
    Frame().m_baseFrequency = 1;
    CM380Doc* previous = NewProject();
    ASSERT_NE(previous, nullptr);
    // The open project and the frame get values of their own, so even a partly applied file would
    // show in the comparisons.
    previous->Entry(0, 0)->setValue = QStringLiteral("edited");
    previous->m_printName = QStringLiteral("Mine");
    const QString previousPath = PathIn(QStringLiteral("previous.kf7"));
    Frame().m_projectPath = previousPath;
    Frame().m_displayMode = 0;
    Frame().m_graphItem[3] = 9;
    Frame().m_graphStationIndex = 1;
    // Both texts must be taken after the last edit above, or the edits themselves would look like
    // damage done by a file.
    const QString frameBefore = FrameSnapshot(Frame());
    const QString valuesBefore = SetValues(*previous);

    for (const auto& c : cases) {
        const QString path = PathIn(QStringLiteral("hostile.kf7"));
        WriteBytes(path, c.bytes);
        MessageRecorder messages;
        EXPECT_EQ(docTemplate.OpenDocumentFile(path), nullptr) << c.what;
        // Only messages with a %1 get the path; calling arg() on a text without a marker makes Qt
        // print a warning.
        EXPECT_EQ(messages.Texts(), QStringList{c.message.contains(QLatin1String("%1")) ? c.message.arg(path) : c.message})
            << c.what;
        EXPECT_EQ(FrameSnapshot(Frame()), frameBefore) << c.what;
        // The list holds just the earlier project, so no half-loaded document stays registered
        // after a refusal.
        EXPECT_EQ(docTemplate.Documents(), std::vector<CDocument*>{previous}) << c.what;
        EXPECT_EQ(SetValues(*previous), valuesBefore) << c.what;
        EXPECT_EQ(previous->m_printName, QStringLiteral("Mine")) << c.what;
        EXPECT_TRUE(recent.isEmpty()) << c.what;
    }

    // A path that does not exist fails when the file is opened, before any content is read, and so
    // has a message of its own.
    MessageRecorder messages;
    EXPECT_EQ(docTemplate.OpenDocumentFile(PathIn(QStringLiteral("absent.kf7"))), nullptr);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Can't open the file %1!").arg(PathIn(QStringLiteral("absent.kf7")))});
    EXPECT_EQ(FrameSnapshot(Frame()), frameBefore);
}

TEST_F(M380DocLifecycleTest, OpenIsRefusedWhileAutomaticRefreshRuns)
{
    CM380Doc* previous = NewProject();
    ASSERT_NE(previous, nullptr);
    const QString path = PathIn(QStringLiteral("running.kf7"));
    Frame().m_projectPath = path;
    // The file is a valid one just written by the project, so the refusal below can only come from
    // the refresh flag.
    ASSERT_TRUE(previous->Save());
    Frame().m_bAutoRefresh = true;
    // Changed after the save, so loading the file would be visible in the snapshot.
    Frame().m_graphItem[0] = 2;
    const QString frameBefore = FrameSnapshot(Frame());
    MessageRecorder messages;
    EXPECT_EQ(docTemplate.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("PC software is under auto-refresh,Please stop auto-refresh first!")});
    EXPECT_EQ(FrameSnapshot(Frame()), frameBefore);
    EXPECT_EQ(docTemplate.Documents(), std::vector<CDocument*>{previous});

    // With only the flag turned off, the same file opens.
    Frame().m_bAutoRefresh = false;
    EXPECT_NE(docTemplate.OpenDocumentFile(path), nullptr);
}

TEST_F(M380DocLifecycleTest, ReloadTablesStartsTheColumnsOver)
{
    CM380Doc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    // The drive version survives a reload, while the read values, set values and change marks are
    // built anew.
    doc->m_driveVersion = 1.25f;
    doc->Entry(3, 20)->readValue = QStringLiteral("12");
    doc->Entry(3, 20)->setValue = QStringLiteral("12");
    doc->m_changed[3][20] = 1;
    doc->ReloadTables();
    EXPECT_TRUE(doc->Entry(3, 20)->readValue.isEmpty());
    // The edited "12" is gone. The cell from row 15, column 4 is back in the set column because
    // m_applyInitToSetValues is still 1.
    EXPECT_EQ(doc->Entry(3, 20)->setValue, QStringLiteral("r15c4"));
    EXPECT_EQ(doc->m_changed[3][20], 0);
    EXPECT_EQ(doc->m_driveVersion, 1.25f);
    EXPECT_EQ(doc->m_motorParams.size(), 2u);
    // The base-frequency values are the caller's to put in again.
    EXPECT_EQ(doc->Entry(0, 11)->defaultValue, QStringLiteral("d00-11"));

    // With the flag at 0 the table reaches only the factory column, so the set column falls back
    // to the definition file's s03-20.
    doc->m_applyInitToSetValues = 0;
    doc->ReloadTables();
    EXPECT_EQ(doc->Entry(3, 20)->defaultValue, QStringLiteral("r15c4"));
    EXPECT_EQ(doc->Entry(3, 20)->setValue, QStringLiteral("s03-20"));
}

TEST_F(M380DocLifecycleTest, ModelFromTheImportLine)
{
    // The name is whatever follows the first colon, or the whole line if there is none. Blanks and
    // later colons stay part of it, so " K740-402-Hxx" and "K740-405-Hxx:x" are not recognised and
    // the code remains the 201 set at the top of the loop.
    const struct {
        const char* line;
        const char* name;
        int code;
    } cases[] = {
        {"Model:K740-402-Hxx", "K740-402-Hxx", 402},
        {"Model: K740-402-Hxx", " K740-402-Hxx", 201},
        {"K740-402-Hxx", "K740-402-Hxx", 402},
        {"a:K740-405-Hxx:x", "K740-405-Hxx:x", 201},
        {"Model:", "", 201},
    };
    for (const auto& c : cases) {
        Frame().m_projectModel = 201;
        CM380Doc* doc = NewProject();
        ASSERT_NE(doc, nullptr);
        // A change mark and an edited value are planted to show that taking over a model rebuilds
        // the tables and drops earlier edits.
        doc->m_changed[0][0] = 1;
        doc->Entry(0, 0)->setValue = QStringLiteral("edited");
        doc->SetModelFromImport(QLatin1String(c.line));
        EXPECT_EQ(Frame().m_projectModelName, QLatin1String(c.name)) << c.line;
        EXPECT_EQ(Frame().m_projectModel, c.code) << c.line;
        EXPECT_EQ(Frame().PaneText(3), QStringLiteral("Model:") + QLatin1String(c.name)) << c.line;
        EXPECT_EQ(doc->m_changed[0][0], 0) << c.line;
        EXPECT_EQ(doc->Entry(0, 0)->setValue, QStringLiteral("s00-00")) << c.line;
        // Model 402 reads column 24 of the table and model 201 column 17, so this checks that the
        // values follow the code.
        EXPECT_EQ(doc->Entry(1, 1)->setValue, c.code == 402 ? QStringLiteral("r0c24") : QStringLiteral("r0c17")) << c.line;
        docTemplate.CloseAllDocuments();
    }
}

TEST_F(M380DocLifecycleTest, TemplateWindowsAndClosing)
{
    int made = 0;
    // The hook returns false for its first call only, so the first project fails for want of a
    // window and must leave no document behind, while later ones succeed.
    hooks.makeWindow = [&made](CDocument&) { return ++made != 1; };
    docTemplate.SetHooks(hooks);
    EXPECT_EQ(NewProject(), nullptr);
    EXPECT_TRUE(docTemplate.Documents().empty());

    CM380Doc* first = NewProject();
    ASSERT_NE(first, nullptr);
    first->SetTitle(QStringLiteral("New Project"));
    CM380Doc* second = NewProject();
    ASSERT_NE(second, nullptr);
    second->SetTitle(QStringLiteral("Second"));
    EXPECT_EQ(docTemplate.GetFirstDocument(), first);
    // Set by hand, to check that closing this document clears the global pointer too.
    g_pCurrentDoc = first;

    // A window that closes its document again while it goes changes nothing more.
    hooks.closeWindow = [this](CDocument& doc) {
        closed << doc.GetTitle();
        docTemplate.CloseDocument(&doc);
    };
    docTemplate.SetHooks(hooks);
    docTemplate.CloseDocument(first);
    EXPECT_EQ(closed, QStringList{QStringLiteral("New Project")});
    EXPECT_EQ(g_pCurrentDoc, nullptr);
    EXPECT_EQ(docTemplate.Documents(), std::vector<CDocument*>{second});
    // The template no longer lists this document, so a repeated close runs no hook and the log
    // keeps its single entry.
    docTemplate.CloseDocument(first);
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(M380DocLifecycleTest, NoFrameNoDocument)
{
    // With no frame registered, CreateObject returns null, and the template passes the failure on
    // instead of listing an empty document.
    SetFrameState(nullptr);
    EXPECT_EQ(CM380Doc::CreateObject(), nullptr);
    EXPECT_EQ(NewProject(), nullptr);
    // The frame is registered again so that the fixture is torn down in the state SetUp created.
    SetFrameState(&scope->frame);
}

TEST_F(M380DocLifecycleTest, WithoutDefinitionsNoProjectStartsAndNoFileIsOverwritten)
{
    CM380Doc* saved = NewProject();
    ASSERT_NE(saved, nullptr);
    const QString path = PathIn(QStringLiteral("kept.kf7"));
    Frame().m_projectPath = path;
    ASSERT_TRUE(saved->Save());
    const QByteArray bytes = ReadBytes(path);

    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // File names are appended directly to the program directory, so the trailing slash is
    // required. The folder is empty, which means PARAM.DAT cannot be found.
    Frame().m_programDir = empty.path() + QLatin1Char('/');
    MessageRecorder messages;
    EXPECT_EQ(NewProject(), nullptr);
    EXPECT_EQ(docTemplate.OpenDocumentFile(path), nullptr);
    const QString text = QStringLiteral("Can't open the file %1PARAM.DAT!").arg(Frame().m_programDir);
    // Creating and opening each report the missing file once, hence the same text twice.
    EXPECT_EQ(messages.Texts(), QStringList({text, text}));
    EXPECT_EQ(docTemplate.Documents(), std::vector<CDocument*>{saved});
    // A failed open must not touch the project file, and the project that was already open stays
    // listed.
    EXPECT_EQ(ReadBytes(path), bytes);
}
