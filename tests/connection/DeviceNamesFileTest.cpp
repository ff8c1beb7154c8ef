// The device names file "tq5comfile.ini": its lines, its limits, its places, and the names it
// gives to found modules.
#include "DeviceNamesFile.h"
#include "ProgramGlobals.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Name is read as UTF-8, so "Salle à pompes" survives, while MAC and address are plain Latin-1.
// The MAC is kept exactly as given, which the upper-case cases below depend on.
DeviceSearchRecord Module(const char* mac, const char* name = "", const char* ip = "")
{
    DeviceSearchRecord module;
    module.mac = QString::fromLatin1(mac);
    module.name = QString::fromUtf8(name);
    module.ip = QString::fromLatin1(ip);
    return module;
}

// Gives each test its own temporary tree with both places of the names file inside it, so a test
// neither reads nor overwrites the user's own file. Both redirections are process-wide (a global
// and an environment variable), so TearDown has to put them back for the tests that run later.
class DeviceNamesFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        // An unset variable comes back as a null byte array; TearDown relies on that to tell "was
        // not set" from a value.
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (m_root.path() + QStringLiteral("/config")).toLocal8Bit());
        // Just prog/ is made here. The config directory does not exist yet, so a save that falls
        // back to it has to create it.
        ASSERT_TRUE(QDir().mkpath(m_root.path() + QStringLiteral("/prog")));
        m_savedProgramDir = g_programDir;
        // The closing slash is needed, because ProgramFile() appends the file name directly to
        // g_programDir.
        g_programDir = m_root.path() + QStringLiteral("/prog/");
    }
    void TearDown() override
    {
        g_programDir = m_savedProgramDir;
        // Putting a null value back with qputenv would leave the variable defined but empty, which
        // is not the state the process started in.
        if (m_savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    }
    // Built from g_programDir at the time of the call, so it names another path after a test has
    // changed that global.
    QString ProgramFile() const { return g_programDir + QStringLiteral("tq5comfile.ini"); }

    QTemporaryDir m_root;
    QByteArray m_savedConfigHome;
    QString m_savedProgramDir;
};
} // namespace

// Each line ends in CR LF: the port line, the saved device for TCPIP, the module count, then two
// lines per module, MAC and name. An empty name is written as one blank, so its line is not empty.
TEST(DeviceNamesFormat, LinesOfEachCase)
{
    DeviceNamesFile file;
    file.portLine = QStringLiteral("TCPIP");
    file.savedDevice = QStringLiteral("00-1a-2b-3c-4d-5e");
    file.modules = {Module("00-1a-2b-3c-4d-5e", "Pump hall"), Module("00-1a-2b-3c-4d-5f")};
    EXPECT_EQ(FormatDeviceNames(file), QByteArray("TCPIP\r\n00-1a-2b-3c-4d-5e\r\n2\r\n00-1a-2b-3c-4d-5e\r\nPump hall\r\n"
                                                  "00-1a-2b-3c-4d-5f\r\n \r\n"));
    // A serial port has no module line, and no modules no count.
    file.portLine = QStringLiteral("/dev/ttyUSB0");
    // savedDevice still holds a MAC here, yet the output is the port line alone: the port line
    // decides whether the saved device is written, not whether there is one.
    file.modules.clear();
    EXPECT_EQ(FormatDeviceNames(file), QByteArray("/dev/ttyUSB0\r\n"));
}

TEST(DeviceNamesFormat, ReadsBackWhatItWrites)
{
    DeviceNamesFile file;
    file.portLine = QStringLiteral("TCPIP");
    file.savedDevice = QStringLiteral("00-1a-2b-3c-4d-5e");
    file.modules = {Module("00-1a-2b-3c-4d-5e", "Salle à pompes"), Module("00-1a-2b-3c-4d-5f")};
    DeviceNamesFile back;
    ASSERT_TRUE(ParseDeviceNames(FormatDeviceNames(file), &back));
    EXPECT_EQ(back.portLine, file.portLine);
    // This test sets no such flag on the file it writes; the parser raises it because the first
    // line is TCPIP.
    EXPECT_TRUE(back.hasSavedDevice);
    EXPECT_EQ(back.savedDevice, file.savedDevice);
    ASSERT_EQ(back.modules.size(), 2u);
    EXPECT_EQ(back.modules[0].name, QStringLiteral("Salle à pompes"));
    // The empty name comes back as the blank it was written as.
    EXPECT_EQ(back.modules[1].name, QStringLiteral(" "));
}

TEST(DeviceNamesFormat, ReadsWhatTheLinesGive)
{
    // One input and what the parser makes of it: read is the return value expected, macs the
    // modules expected in file order.
    struct Case {
        const char* bytes;
        bool read;
        bool hasSavedDevice;
        const char* savedDevice;
        std::vector<const char*> macs;
    };
    // With a count of 5 and the lines aa, A, bb, the second module has no name line, so just aa is
    // kept. A count that is no number, or is negative, gives no modules, but the file still counts
    // as read.
    const Case cases[] = {
        {"COM", false, false, "", {}},
        // A serial port's file has no module line: the count follows at once.
        {"COM3\r\n2\r\naa\r\nA\r\nbb\r\nB\r\n", true, false, "", {"aa", "bb"}},
        {"TCPIP\r\naa-bb\r\n1\r\naa\r\nA\r\n", true, true, "aa-bb", {"aa"}},
        // LF alone ends a line too, and the last line needs no end.
        {"TCPIP\naa-bb\n1\naa\nA", true, true, "aa-bb", {"aa"}},
        // The lines end before the count says: the modules read so far stay.
        {"COM3\r\n5\r\naa\r\nA\r\nbb\r\n", true, false, "", {"aa"}},
        {"TCPIP\r\n", true, true, "", {}},
        {"COM3\r\nno number\r\naa\r\nA\r\n", true, false, "", {}},
        {"COM3\r\n-4\r\naa\r\nA\r\n", true, false, "", {}},
    };
    for (const Case& c : cases) {
        DeviceNamesFile file;
        // A module left in the target shows that a parse replaces the list instead of adding to
        // it; the cases that expect no modules would fail otherwise.
        file.modules = {Module("left over")};
        EXPECT_EQ(ParseDeviceNames(QByteArray(c.bytes), &file), c.read) << c.bytes;
        // After a refusal the contents of the target are not pinned down, so nothing more is
        // compared.
        if (!c.read)
            continue;
        EXPECT_EQ(file.hasSavedDevice, c.hasSavedDevice) << c.bytes;
        EXPECT_EQ(file.savedDevice, QString::fromLatin1(c.savedDevice)) << c.bytes;
        // Must stop the test on a mismatch, as the loop below indexes modules by the expected
        // count.
        ASSERT_EQ(file.modules.size(), c.macs.size()) << c.bytes;
        for (size_t i = 0; i < c.macs.size(); ++i)
            EXPECT_EQ(file.modules[i].mac, QString::fromLatin1(c.macs[i])) << c.bytes;
    }
}

TEST(DeviceNamesFormat, TheCountIsCapped)
{
    // The count line and the number of modules that follow both exceed kMaxModules, so neither the
    // count nor the end of the data can stop the reading at the limit. The surplus is dropped and
    // the file is still accepted.
    QByteArray bytes = "COM1\r\n99999999\r\n";
    for (int i = 0; i < DeviceNamesFile::kMaxModules + 10; ++i)
        bytes += "m" + QByteArray::number(i) + "\r\nn\r\n";
    DeviceNamesFile file;
    ASSERT_TRUE(ParseDeviceNames(bytes, &file));
    EXPECT_EQ(file.modules.size(), size_t(DeviceNamesFile::kMaxModules));
}

TEST(DeviceNames, SavedNamesGoToFoundModulesAndBack)
{
    std::vector<DeviceSearchRecord> found = {Module("00-1a-2b-3c-4d-01", "", "127.0.0.1"),
                                             Module("00-1a-2b-3c-4d-02", "", "127.0.0.2")};
    std::vector<DeviceSearchRecord> saved = {Module("00-1A-2B-3C-4D-01", "upper case"), Module("00-1a-2b-3c-4d-02", "Hall"),
                                             Module("00-1a-2b-3c-4d-09", "Away")};
    // Copies a saved name to the found module with the same MAC, compared with case. Saved
    // "00-1A-…-01" therefore does not match found "00-1a-…-01", whose name stays empty.
    TakeSavedNames(found, saved);
    EXPECT_EQ(found[0].name, QString()) << "the MAC must match exactly";
    EXPECT_EQ(found[1].name, QStringLiteral("Hall"));
    EXPECT_EQ(DeviceCaption(found[1]), QStringLiteral("127.0.0.2(Hall)"));
    // A module without a name keeps the empty parentheses in its caption.
    EXPECT_EQ(DeviceCaption(found[0]), QStringLiteral("127.0.0.1()"));

    found[1].name = QStringLiteral("Hall 2");
    // The way back: a found module with a saved MAC updates that entry, an unknown one is
    // appended, and a saved module that was not found stays. The lower-case "-01" has no exact
    // partner, so the three entries become four.
    MergeFoundNames(found, saved);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1].name, QStringLiteral("Hall 2"));
    EXPECT_EQ(saved[2].name, QStringLiteral("Away"));
    EXPECT_EQ(saved[3].mac, QStringLiteral("00-1a-2b-3c-4d-01"));

    // Unlike the name lookup, this search ignores case. "00-1a" fits both modules and gives the
    // first index, and an empty prefix gives -1 although it would fit any MAC.
    EXPECT_EQ(FindDeviceByPrefix(found, QStringLiteral("00-1A-2B-3C-4D-02")), 1);
    EXPECT_EQ(FindDeviceByPrefix(found, QStringLiteral("00-1a")), 0);
    EXPECT_EQ(FindDeviceByPrefix(found, QString()), -1);
    EXPECT_EQ(FindDeviceByPrefix(found, QStringLiteral("11")), -1);
}

TEST_F(DeviceNamesFileTest, SavesInTheProgramDirectoryAndLoadsBack)
{
    DeviceNamesFile file;
    file.portLine = QStringLiteral("TCPIP");
    file.savedDevice = QStringLiteral("00-1a-2b-3c-4d-01");
    file.modules = {Module("00-1a-2b-3c-4d-01", "Hall")};
    ASSERT_TRUE(SaveDeviceNamesFile(file));
    EXPECT_TRUE(QFile::exists(ProgramFile()));
    // Neither the group nor others may read the saved file.
    EXPECT_EQ(QFile::permissions(ProgramFile()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    DeviceNamesFile back;
    ASSERT_TRUE(LoadDeviceNamesFile(&back));
    EXPECT_EQ(back.savedDevice, file.savedDevice);
    ASSERT_EQ(back.modules.size(), 1u);
    EXPECT_EQ(back.modules[0].name, QStringLiteral("Hall"));
}

TEST_F(DeviceNamesFileTest, FallsBackToTheConfigDirectoryAndRefusesSymlinks)
{
    DeviceNamesFile file;
    file.portLine = QStringLiteral("/dev/ttyS0");
    const QString programDir = g_programDir;
    // A directory that does not exist cannot be written even by root, so the fallback is reached
    // whatever user runs the test.
    g_programDir = m_root.path() + QStringLiteral("/no-such-dir/");
    ASSERT_TRUE(SaveDeviceNamesFile(file));
    // ProgramFile() now points into the missing directory; the save must not have created it.
    EXPECT_FALSE(QFile::exists(ProgramFile()));
    EXPECT_TRUE(DeviceNamesPaths().last().startsWith(m_root.path() + QStringLiteral("/config/")));
    EXPECT_TRUE(QFile::exists(DeviceNamesPaths().last()));
    // Only the user reads the configuration directory and the file in it.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup
        | QFileDevice::ExeOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(QFileInfo(DeviceNamesPaths().last()).path()) & others, 0);
    EXPECT_EQ(QFile::permissions(DeviceNamesPaths().last()) & others, 0);
    DeviceNamesFile back;
    ASSERT_TRUE(LoadDeviceNamesFile(&back));
    EXPECT_EQ(back.portLine, QStringLiteral("/dev/ttyS0"));

    // A symlink in the program directory is neither read nor written through.
    g_programDir = programDir;
    // From here both places hold something: the config file saved above with /dev/ttyS0, and a
    // link in the program directory to a file that says TCPIP. The port line read back tells which
    // of them was used.
    const QString target = m_root.path() + QStringLiteral("/target");
    QFile targetFile(target);
    ASSERT_TRUE(targetFile.open(QIODevice::WriteOnly));
    targetFile.write("TCPIP\r\nplanted\r\n");
    targetFile.close();
    ASSERT_TRUE(QFile::link(target, ProgramFile()));
    ASSERT_TRUE(LoadDeviceNamesFile(&back));
    EXPECT_EQ(back.portLine, QStringLiteral("/dev/ttyS0")) << "the config file, not the symlink's target";
    file.portLine = QStringLiteral("COM9");
    // The save has to succeed without touching the link's target; the target's bytes are compared
    // afterwards to prove it.
    ASSERT_TRUE(SaveDeviceNamesFile(file));
    ASSERT_TRUE(targetFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(targetFile.readAll(), QByteArray("TCPIP\r\nplanted\r\n"));
}
