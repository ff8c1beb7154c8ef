/*
 * Exercises the frame state by itself, without a window or a drive link: its starting values, the
 * status pane texts, the file name taken from the project path, the graph channel reset and the
 * path choosers. Each test builds its own state, and the chooser test replaces the global dialog
 * handler for its length.
 */
#include "FileDialogService.h"
#include "FrameState.h"
#include "StringIds.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

class FrameStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(FrameStateTest, InitialValues)
{
    CFrameState f;
    EXPECT_EQ(f.Link(), nullptr);
    EXPECT_FALSE(f.m_bConnected);
    EXPECT_TRUE(f.m_bNetworkLink);
    EXPECT_EQ(f.m_bReading, 0);
    EXPECT_EQ(f.m_bBusy, 0);
    EXPECT_EQ(f.m_baseFrequency, 0);
    EXPECT_EQ(f.m_bWriteSameModel, 1);
    EXPECT_EQ(f.m_displayMode, 1);
    EXPECT_EQ(f.m_projectModel, 1205);
    EXPECT_EQ(f.m_currentGroup, -1);
    EXPECT_EQ(f.m_refreshStation, -1);
    EXPECT_EQ(f.m_readStation, 1);
    EXPECT_TRUE(f.m_stations.empty());
    EXPECT_TRUE(f.m_compareResult.empty());
    // The starting texts are found by adding the pane number to IDS_FILE_NAME, so these string ids
    // must stay consecutive and in pane order.
    for (int pane = 0; pane < CFrameState::kPaneCount; ++pane)
        EXPECT_EQ(f.PaneText(pane), LoadString(IDS_FILE_NAME + static_cast<unsigned>(pane)));
}

TEST_F(FrameStateTest, StatusPaneTexts)
{
    CFrameState f;
    // Pane 4 shows the text as given, while panes 0 and 2 put their label in front of it.
    f.SetStatusPane(4, QStringLiteral("Online"));
    EXPECT_EQ(f.PaneText(4), QStringLiteral("Online"));
    f.SetStatusPane(2, QString::number(3));
    EXPECT_EQ(f.PaneText(2), QStringLiteral("Station Num:3"));
    f.SetStatusPane(0, QStringLiteral("a.kf7"));
    EXPECT_EQ(f.PaneText(0), QStringLiteral("File name:a.kf7"));
    // Panes 5 and -1 do not exist: setting them changes nothing, and reading pane 5 gives an empty
    // text.
    f.SetStatusPane(5, QStringLiteral("x"));
    f.SetStatusPane(-1, QStringLiteral("x"));
    EXPECT_EQ(f.PaneText(4), QStringLiteral("Online"));
    EXPECT_EQ(f.PaneText(5), QString());
}

TEST_F(FrameStateTest, ProjectFileName)
{
    CFrameState f;
    // The name is what follows the last slash or backslash, whichever comes later. A path without
    // either gives an empty name, even if it is a plain file name.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/home/u/p/pump.kf7", "pump.kf7"}, {"C:\\p\\fan.kf7", "fan.kf7"}, {"a/b\\c.kf7", "c.kf7"},
                 {"pump.kf7", ""},                   {"", ""},                       {"/dir/", ""}};
    for (const auto& c : cases) {
        f.m_projectPath = QString::fromLatin1(c.path);
        EXPECT_EQ(f.GetProjectFileName(), QString::fromLatin1(c.name)) << c.path;
    }
}

TEST_F(FrameStateTest, GraphChannelReset)
{
    CFrameState f;
    // Values other than the defaults go in first, so that the reset has something to undo.
    f.m_graphItem[2] = 5;
    f.m_graphStationIndex = 3;
    f.ResetGraphChannels();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.m_graphItem[i], 0);
        EXPECT_EQ(f.m_graphMax[i], QStringLiteral("10.00"));
        EXPECT_EQ(f.m_graphMin[i], QStringLiteral("0.00"));
        EXPECT_EQ(f.m_graphName[i], QStringLiteral("No display"));
    }
    EXPECT_EQ(f.m_graphStationIndex, 0);
}

TEST_F(FrameStateTest, SavePathChooser)
{
    CFrameState f;
    f.m_projectPath = QStringLiteral("/old.kf7");
    FileDialogRequest seen;
    bool accept = false;
    // The handler writes a path even when it reports Cancel, so the unchanged project path shows
    // that the return value decides. It holds references to seen and accept and must be taken out
    // before they go out of scope.
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& r, QString* path) {
        seen = r;
        *path = QStringLiteral("/p/new");
        return accept;
    });
    EXPECT_EQ(f.ChooseSavePath(), 0);
    EXPECT_EQ(f.m_projectPath, QStringLiteral("/old.kf7"));
    EXPECT_EQ(seen.filter, QStringLiteral("Project File(*.kf7)|*.kf7||"));
    EXPECT_TRUE(seen.promptOverwrite);
    accept = true;
    EXPECT_EQ(f.ChooseSavePath(), 1);
    // The chosen "/p/new" has no extension, and .kf7 is added.
    EXPECT_EQ(f.m_projectPath, QStringLiteral("/p/new.kf7"));
    EXPECT_EQ(f.ChooseOpenPath(), 1);
    EXPECT_TRUE(seen.mustExist);
    EXPECT_FALSE(seen.save);
    SetFileDialogHandler(previous);
}
