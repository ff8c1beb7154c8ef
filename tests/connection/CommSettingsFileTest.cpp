/*
 * Checks how the communication settings become four lines of text and come back, and which of two
 * directories holds the file. Formatting and parsing work on a CommSettings record, while saving
 * and loading go through the program-wide g_ values, so a round trip sets those, saves, resets and
 * loads. The program directory comes first, and the configuration directory stands in when the
 * file there can't be used. The fixture points both into a temporary directory and restores the
 * globals afterwards.
 */
#include "CommSettingsFile.h"
#include "ProgramGlobals.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// A file that can't be opened gives the same empty array as an empty file, so a match with
// expected bytes also proves that the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A program directory and a configuration directory of the test's own, and the program-wide
// values back at their start-up values.
class CommSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        ASSERT_TRUE(m_root.isValid());
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (m_root.path() + QStringLiteral("/config")).toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(m_root.path() + QStringLiteral("/prog")));
        m_savedProgramDir = g_programDir;
        g_programDir = m_root.path() + QStringLiteral("/prog/");
        ApplyCommSettings(CommSettings());
    }
    void TearDown() override
    {
        ApplyCommSettings(CommSettings());
        g_programDir = m_savedProgramDir;
        // A null array means the variable was not set, an empty one that it was set to nothing, so
        // the two are put back differently.
        if (m_savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    }
    // Built from g_programDir at each call, so it follows a test that moves the program directory.
    QString ProgramFile() const { return g_programDir + QStringLiteral("lcomfile.ini"); }
    QString ConfigFile() const { return CommSettingsPaths().last(); }

    QTemporaryDir m_root;
    QByteArray m_savedConfigHome;
    QString m_savedProgramDir;
};
} // namespace

TEST_F(CommSettingsFileTest, DefaultsGiveTheirExactBytes)
{
    EXPECT_EQ(FormatCommSettings(CommSettings()), QByteArray("0\r\n2\r\n121\r\n1\r\n"));
    ASSERT_TRUE(SaveCommSettingsFile());
    EXPECT_EQ(ReadAll(ProgramFile()), QByteArray("0\r\n2\r\n121\r\n1\r\n"));
}

TEST_F(CommSettingsFileTest, DevicePathAndNetworkModuleOnTheFirstLine)
{
    CommSettings s;
    s.portIndex = 1;
    s.portPath = QStringLiteral("/dev/ttyUSB0");
    s.stationText = QStringLiteral("1,3,5-12");
    EXPECT_EQ(FormatCommSettings(s), QByteArray("/dev/ttyUSB0\r\n2\r\n121\r\n1,3,5-12\r\n"));
    // The path is still set here, yet -1 is what gets written: the network choice wins over a
    // leftover path.
    s.portIndex = -1;
    EXPECT_EQ(FormatCommSettings(s).left(4), QByteArray("-1\r\n"));

    CommSettings back;
    back.portPath = QStringLiteral("/dev/old");
    ParseCommSettings("-1\r\n2\r\n121\r\n1\r\n", back);
    EXPECT_EQ(back.portIndex, -1);
    EXPECT_TRUE(back.portPath.isEmpty());
    // A path on the first line also sets the index to 0, replacing the -1 from the parse above.
    ParseCommSettings("/dev/pts/7\n", back);
    EXPECT_EQ(back.portIndex, 0);
    EXPECT_EQ(back.portPath, QStringLiteral("/dev/pts/7"));
}

TEST_F(CommSettingsFileTest, ReadsTheLinesItIsGiven)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int port, baud, data, parity, stop;
        const char* station;
    };
    // The record starts from port 5, 9600 baud, 7 data bits, odd parity, 1 stop bit, "9".
    const Case cases[] = {
        {"CRLF file", "3\r\n0\r\n110\r\n1,2\r\n", 3, 0, 1, 1, 0, "1,2"},
        {"LF file", "3\n3\n001\n4-6\n", 3, 3, 0, 0, 1, "4-6"},
        {"line 3 of two characters keeps the line settings", "2\r\n1\r\n12\r\n1\r\n", 2, 1, 0, 1, 0, "1"},
        {"line 3 of 120", "2\r\n1\r\n120\r\n1\r\n", 2, 1, 1, 2, 0, "1"},
        {"two lines empty the station text", "4\r\n3\r\n", 4, 3, 0, 1, 0, ""},
        {"empty file", "", 0, 0, 0, 1, 0, ""},
        {"no final line end", "1\r\n2\r\n121\r\n7", 1, 2, 1, 2, 1, "7"},
        {"blanks and trailing text", " 2x\r\n 1 \r\n101\r\n 1 , 2 \r\n", 2, 1, 1, 0, 1, " 1 , 2 "},
        {"indexes outside their choices are kept", "-7\r\n9\r\n391\r\n1\r\n", 5, 1, 0, 1, 1, "1"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, since what a parse leaves alone shows only against known
        // starting values. In 391 the 3 and the 9 are out of range, so data bits stay 0 and parity
        // stays 1, while the last digit still sets stop bits to 1. Missing port and baud lines
        // give 0 instead of keeping 5 and 1, as the empty file shows.
        CommSettings s;
        s.portIndex = 5;
        s.baudIndex = 1;
        s.dataBitsIndex = 0;
        s.parityIndex = 1;
        s.stopBitsIndex = 0;
        s.stationText = QStringLiteral("9");
        ParseCommSettings(c.bytes, s);
        EXPECT_EQ(s.portIndex, c.port) << c.what;
        EXPECT_EQ(s.baudIndex, c.baud) << c.what;
        EXPECT_EQ(s.dataBitsIndex, c.data) << c.what;
        EXPECT_EQ(s.parityIndex, c.parity) << c.what;
        EXPECT_EQ(s.stopBitsIndex, c.stop) << c.what;
        EXPECT_EQ(s.stationText, QString::fromLatin1(c.station)) << c.what;
    }
}

TEST_F(CommSettingsFileTest, SavedValuesLoadBack)
{
    g_commPortIndex = 2;
    g_commPortPath = QStringLiteral("/dev/ttyS2");
    g_baudIndex = 3;
    g_dataBitsIndex = 0;
    g_parityIndex = 0;
    g_stopBitsIndex = 0;
    g_stationText = QStringLiteral("1-3");
    ASSERT_TRUE(SaveCommSettingsFile());
    // Without this reset the checks below could pass on the values set above, even if the load
    // changed nothing.
    ApplyCommSettings(CommSettings());
    ASSERT_TRUE(LoadCommSettingsFile());
    EXPECT_EQ(g_commPortIndex, 0); // the path stands in for the index
    EXPECT_EQ(g_commPortPath, QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(g_baudIndex, 3);
    EXPECT_EQ(g_dataBitsIndex, 0);
    EXPECT_EQ(g_parityIndex, 0);
    EXPECT_EQ(g_stopBitsIndex, 0);
    EXPECT_EQ(g_stationText, QStringLiteral("1-3"));
}

TEST_F(CommSettingsFileTest, NoFileKeepsTheValues)
{
    // Not the default 2, so a failed load that reset the values would be noticed.
    g_baudIndex = 0;
    EXPECT_FALSE(LoadCommSettingsFile());
    EXPECT_EQ(g_baudIndex, 0);
    EXPECT_EQ(g_stationText, QStringLiteral("1"));
}

TEST_F(CommSettingsFileTest, UnwritableProgramDirectoryFallsBackToTheConfigDirectory)
{
    // A missing directory refuses the new file even to root, whom permission bits would not stop.
    g_programDir = m_root.path() + QStringLiteral("/no-such-dir/");
    g_stationText = QStringLiteral("2");
    ASSERT_TRUE(SaveCommSettingsFile());
    EXPECT_FALSE(QFile::exists(ProgramFile()));
    EXPECT_EQ(ReadAll(ConfigFile()), QByteArray("0\r\n2\r\n121\r\n2\r\n"));
    EXPECT_TRUE(ConfigFile().startsWith(m_root.path() + QStringLiteral("/config/")));
    g_stationText = QStringLiteral("1");
    ASSERT_TRUE(LoadCommSettingsFile());
    EXPECT_EQ(g_stationText, QStringLiteral("2"));
}

TEST_F(CommSettingsFileTest, PlantedSymlinkIsNeitherWrittenThroughNorRead)
{
    const QString target = m_root.path() + QStringLiteral("/victim");
    // Station text 31 differs from the default 1, so a load that followed the link would show.
    ASSERT_TRUE(WriteAll(target, "0\r\n0\r\n000\r\n31\r\n"));
    ASSERT_TRUE(QFile::link(target, ProgramFile()));

    EXPECT_FALSE(LoadCommSettingsFile());
    EXPECT_EQ(g_stationText, QStringLiteral("1"));

    g_stationText = QStringLiteral("5");
    // The save still succeeds, because the refused link only sends it on to the configuration
    // directory.
    ASSERT_TRUE(SaveCommSettingsFile());
    EXPECT_EQ(ReadAll(target), QByteArray("0\r\n0\r\n000\r\n31\r\n"));
    EXPECT_EQ(ReadAll(ConfigFile()), QByteArray("0\r\n2\r\n121\r\n5\r\n"));
    g_stationText = QStringLiteral("1");
    ASSERT_TRUE(LoadCommSettingsFile());
    EXPECT_EQ(g_stationText, QStringLiteral("5"));
}

TEST_F(CommSettingsFileTest, AnotherUsersFileIsPassedOver)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "handing a file to another user needs root";
    ASSERT_TRUE(WriteAll(ProgramFile(), "0\r\n0\r\n000\r\n31\r\n"));
    // Root may open the file whoever owns it, so it is the foreign owner, not a denied permission,
    // that turns the load and save away.
    ASSERT_EQ(chown(QFile::encodeName(ProgramFile()).constData(), 4242, 4242), 0);
    EXPECT_FALSE(LoadCommSettingsFile());
    ASSERT_TRUE(SaveCommSettingsFile());
    EXPECT_EQ(ReadAll(ProgramFile()), QByteArray("0\r\n0\r\n000\r\n31\r\n"));
    EXPECT_EQ(ReadAll(ConfigFile()), QByteArray("0\r\n2\r\n121\r\n1\r\n"));
}
