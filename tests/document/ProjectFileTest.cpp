/*
 * Checks the reading and writing of binary project files. One small project exists twice, as a
 * filled structure and as bytes put together by hand, so the writer can be compared byte for byte
 * and the reader can be given files that are cut short, oversized or too new. Data runs from the
 * structure through the writer to bytes and back through the reader, and ExpectSame compares both
 * ends. The reader tells damaged files from those over the limits, and the writer has to refuse
 * contents that exceed the same limits.
 */
#include "ProjectBytes.h"
#include "ProjectFile.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {
// Holds the same content as Head, Blocks, Graph and Tail together; a change on one side needs the
// same change on the other. hasTail and hasTitles keep the defaults of the structure, which
// ExpectSame compares with what a complete file reads back as.
ProjectFileData SmallProject()
{
    ProjectFileData data;
    data.modelCode = 1205;
    data.modelName = QStringLiteral("K740-2P5-Hxx");
    data.present = {{0, 1}};
    // The placeholder at position 0 has a text as well, because the values block stores a text for
    // each entry, present or not.
    data.values = {{QStringLiteral("0"), QStringLiteral("7.5")}};
    data.graph[0] = {3, QStringLiteral("Out freq"), QStringLiteral("50.00"), QStringLiteral("0.00")};
    for (int i = 1; i < 4; ++i)
        data.graph[i] = {0, QStringLiteral("No display"), QStringLiteral("10.00"), QStringLiteral("0.00")};
    data.baseFrequency = 1;
    data.printTitle = QStringLiteral("Parameter Setting List");
    data.printName = QStringLiteral("Tom");
    data.printDepartment = QStringLiteral("QA");
    return data;
}

// Returns the writer's bytes even when the writer refused, so a test that expects a refusal has to
// look at ok and not at the bytes.
QByteArray Written(const ProjectFileData& data, bool* ok = nullptr)
{
    ArchiveWriter out;
    const bool written = WriteProjectFile(data, out);
    if (ok)
        *ok = written;
    return out.Data();
}

// The structure is passed on as the caller left it. The tests of shortened files rely on this to
// see which fields the reader leaves alone.
ProjectReadResult Read(const QByteArray& bytes, ProjectFileData* data)
{
    ArchiveReader in(bytes);
    return ReadProjectFile(in, data);
}

// Compares field by field, so that a failure names the field and, for the graph, the channel.
void ExpectSame(const ProjectFileData& a, const ProjectFileData& b)
{
    EXPECT_EQ(a.modelCode, b.modelCode);
    EXPECT_EQ(a.modelName, b.modelName);
    EXPECT_EQ(a.present, b.present);
    EXPECT_EQ(a.values, b.values);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.graph[i].item, b.graph[i].item) << i;
        EXPECT_EQ(a.graph[i].name, b.graph[i].name) << i;
        EXPECT_EQ(a.graph[i].max, b.graph[i].max) << i;
        EXPECT_EQ(a.graph[i].min, b.graph[i].min) << i;
    }
    EXPECT_EQ(a.hasTail, b.hasTail);
    EXPECT_EQ(a.hasTitles, b.hasTitles);
    EXPECT_EQ(a.baseFrequency, b.baseFrequency);
    EXPECT_EQ(a.printTitle, b.printTitle);
    EXPECT_EQ(a.printName, b.printName);
    EXPECT_EQ(a.printDepartment, b.printDepartment);
}
} // namespace

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(ProjectFileTest, GoldenBytes)
{
    // Numbers are four bytes with the lowest first: 1205 is 0x04B5 and so starts with b5 04. A
    // text is its byte count followed by its bytes without an ending zero: 0c for the 12
    // characters of the model name, 16 for the 22 of the title.
    const QByteArray expected =
        QByteArray::fromHex("02000000" "b5040000" "0c000000") + "K740-2P5-Hxx"
        // present block: one group of two entries, a placeholder and a parameter
        + QByteArray::fromHex("01000000" "02000000" "00000000" "01000000")
        // values block
        + QByteArray::fromHex("01000000" "02000000" "01000000") + "0" + QByteArray::fromHex("03000000") + "7.5"
        // four graph channels
        + QByteArray::fromHex("03000000" "08000000") + "Out freq" + QByteArray::fromHex("05000000") + "50.00"
        + QByteArray::fromHex("04000000") + "0.00"
        + QByteArray::fromHex("00000000" "0a000000") + "No display" + QByteArray::fromHex("05000000") + "10.00"
        + QByteArray::fromHex("04000000") + "0.00"
        + QByteArray::fromHex("00000000" "0a000000") + "No display" + QByteArray::fromHex("05000000") + "10.00"
        + QByteArray::fromHex("04000000") + "0.00"
        + QByteArray::fromHex("00000000" "0a000000") + "No display" + QByteArray::fromHex("05000000") + "10.00"
        + QByteArray::fromHex("04000000") + "0.00"
        // base frequency and the print titles
        + QByteArray::fromHex("01000000" "16000000") + "Parameter Setting List" + QByteArray::fromHex("03000000") + "Tom"
        + QByteArray::fromHex("02000000") + "QA";
    bool ok = false;
    // Compared as spaced hex, so that a mismatch prints readable bytes.
    EXPECT_EQ(Written(SmallProject(), &ok).toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(ok);
    // Ties the hand-made parts to the golden bytes. The other tests build their files from these
    // parts and depend on them being right.
    EXPECT_EQ(Head() + Blocks() + Graph() + Tail(), expected);
}

TEST_F(ProjectFileTest, RoundTrip)
{
    ProjectFileData data = SmallProject();
    // 15 groups of 100 entries are the largest project accepted; 16 groups or 101 entries are over
    // the limits.
    data.present.assign(15, std::vector<int>(100, 1));
    data.values.assign(15, std::vector<QString>(100, QStringLiteral("12.34")));
    // An empty text is stored with length 0. It compares equal to a null string, so the round trip
    // holds for it.
    data.values[14][99] = QString();
    data.graph[2].item = -4;
    data.baseFrequency = 0;
    data.printName = QString();
    ProjectFileData back;
    ASSERT_EQ(Read(Written(data), &back), ProjectReadResult::Ok);
    ExpectSame(back, data);
}

TEST_F(ProjectFileTest, FileWithoutTheOptionalTail)
{
    ProjectFileData data;
    // Set to values that the file does not contain, to show that the reader leaves these fields
    // untouched when the file ends after the graph channels.
    data.baseFrequency = 7;
    data.printTitle = QStringLiteral("kept");
    ASSERT_EQ(Read(Head() + Blocks() + Graph(), &data), ProjectReadResult::Ok);
    EXPECT_FALSE(data.hasTail);
    EXPECT_EQ(data.baseFrequency, 7);
    EXPECT_EQ(data.printTitle, QStringLiteral("kept"));
    EXPECT_EQ(data.graph[0].name, QStringLiteral("Out freq"));
}

TEST_F(ProjectFileTest, FlagWithoutTheTitles)
{
    ProjectFileData data;
    data.printTitle = QStringLiteral("kept");
    // The file may also end right after the base frequency. The two flags are separate for this
    // reason: hasTail stands for the number, hasTitles for the texts behind it.
    ASSERT_EQ(Read(Head() + Blocks() + Graph() + I32(1), &data), ProjectReadResult::Ok);
    EXPECT_TRUE(data.hasTail);
    EXPECT_EQ(data.baseFrequency, 1);
    EXPECT_FALSE(data.hasTitles);
    EXPECT_EQ(data.printTitle, QStringLiteral("kept"));
}

TEST_F(ProjectFileTest, TextsEndAtTheirFirstZeroByte)
{
    ProjectFileData data;
    // The stored length is 5 and the reader must move on by all five bytes though it keeps only
    // "ab". Stopping at the zero byte would shift what follows, which the checks of the values and
    // of the last text would show.
    const QByteArray bytes = I32(2) + I32(5) + Txt(QByteArray("ab\0cd", 5)) + Blocks() + Graph() + Tail();
    ASSERT_EQ(Read(bytes, &data), ProjectReadResult::Ok);
    EXPECT_EQ(data.modelName, QStringLiteral("ab"));
    EXPECT_EQ(data.values, (std::vector<std::vector<QString>>{{QStringLiteral("0"), QStringLiteral("7.5")}}));
    EXPECT_EQ(data.printDepartment, QStringLiteral("QA"));
}

TEST_F(ProjectFileTest, VersionsUpToTwoReadAlike)
{
    for (const int version : {2, 1, 0, -7}) {
        ProjectFileData data;
        EXPECT_EQ(Read(Head(version) + Blocks() + Graph() + Tail(), &data), ProjectReadResult::Ok) << version;
    }
    ProjectFileData data;
    EXPECT_EQ(Read(Head(3) + Blocks() + Graph() + Tail(), &data), ProjectReadResult::TooNew);
    // Nothing follows the version here, so TooNew instead of Damaged proves that the version is
    // judged before more is read.
    EXPECT_EQ(Read(I32(3), &data), ProjectReadResult::TooNew);
}

TEST_F(ProjectFileTest, HostileFiles)
{
    // One byte more than the longest text accepted, which is 99.
    const QByteArray longText(100, 'a');
    // Damaged stands for negative counts and lengths and for files that end too soon, OverLimits
    // for counts and lengths that are possible but too large. A length of 0x7fffffff is Damaged,
    // because the bytes are not there. Sixteen groups of values are refused on the count alone, as
    // nothing follows it. Graph().left(30) cuts the first channel: its item, name and maximum take
    // 25 bytes and the length of the minimum 4, so one byte of "0.00" is left.
    const struct {
        const char* what;
        QByteArray bytes;
        ProjectReadResult result;
    } cases[] = {
        {"empty file", QByteArray(), ProjectReadResult::Damaged},
        {"ends in the version", QByteArray("\x02\x00", 2), ProjectReadResult::Damaged},
        {"negative name length", I32(2) + I32(1205) + I32(-1) + Blocks() + Graph(), ProjectReadResult::Damaged},
        {"name length beyond the file", I32(2) + I32(1205) + I32(0x7fffffff) + "abc", ProjectReadResult::Damaged},
        {"name of 100 bytes", I32(2) + I32(1205) + Txt(longText) + Blocks() + Graph(), ProjectReadResult::OverLimits},
        {"16 groups", Head() + I32(16) + QByteArray(16 * 4, '\0'), ProjectReadResult::OverLimits},
        {"negative group count", Head() + I32(-1) + Blocks() + Graph(), ProjectReadResult::Damaged},
        {"101 entries", Head() + I32(1) + I32(101) + QByteArray(101 * 4, '\0'), ProjectReadResult::OverLimits},
        {"negative entry count", Head() + I32(1) + I32(-5) + Blocks() + Graph(), ProjectReadResult::Damaged},
        {"16 groups of values", Head() + I32(0) + I32(16), ProjectReadResult::OverLimits},
        {"value of 100 bytes", Head() + I32(0) + I32(1) + I32(1) + Txt(longText) + Graph(), ProjectReadResult::OverLimits},
        {"graph name of 50 bytes", Head() + Blocks() + I32(0) + Txt(QByteArray(50, 'g')) + Graph(),
         ProjectReadResult::OverLimits},
        {"values block missing", Head() + I32(1) + I32(2) + I32(0) + I32(1), ProjectReadResult::Damaged},
        {"ends inside the graph channels", Head() + Blocks() + Graph().left(30), ProjectReadResult::Damaged},
        {"ends in the base frequency", Head() + Blocks() + Graph() + QByteArray("\x01\x00", 2), ProjectReadResult::Damaged},
        {"ends inside the titles", Head() + Blocks() + Graph() + I32(1) + Txt("T"), ProjectReadResult::Damaged},
    };
    for (const auto& c : cases) {
        ProjectFileData data;
        EXPECT_EQ(Read(c.bytes, &data), c.result) << c.what;
    }
}

TEST_F(ProjectFileTest, TrailingBytesAreIgnored)
{
    ProjectFileData data;
    // Reading stops after the last title, and bytes behind it do not make the file damaged.
    EXPECT_EQ(Read(Head() + Blocks() + Graph() + Tail() + "junk", &data), ProjectReadResult::Ok);
    EXPECT_EQ(data.printDepartment, QStringLiteral("QA"));
}

TEST_F(ProjectFileTest, WriterRefusesWhatTheReaderWould)
{
    // The longest texts that pass: 99 bytes for values and titles, 49 for the graph. The cases
    // further down go one beyond each.
    const QString longest(99, QLatin1Char('v'));
    const QString graphLongest(49, QLatin1Char('g'));
    ProjectFileData fits = SmallProject();
    fits.values[0][1] = longest;
    fits.graph[3].min = graphLongest;
    fits.printDepartment = longest;
    bool ok = false;
    const QByteArray bytes = Written(fits, &ok);
    EXPECT_TRUE(ok);
    ProjectFileData back;
    ASSERT_EQ(Read(bytes, &back), ProjectReadResult::Ok);
    ExpectSame(back, fits);

    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*change)(ProjectFileData&);
    } cases[] = {
        {"value of 100", [](ProjectFileData& d) { d.values[0][1] = QString(100, QLatin1Char('v')); }},
        {"graph text of 50", [](ProjectFileData& d) { d.graph[1].max = QString(50, QLatin1Char('9')); }},
        {"title of 100", [](ProjectFileData& d) { d.printTitle = QString(100, QLatin1Char('t')); }},
        {"16 groups", [](ProjectFileData& d) { d.present.resize(16); }},
        {"101 entries", [](ProjectFileData& d) { d.values[0].resize(101); }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh valid project, so the one change made to it is the sole
        // reason for the refusal.
        ProjectFileData data = SmallProject();
        c.change(data);
        Written(data, &ok);
        EXPECT_FALSE(ok) << c.what;
    }
}

TEST_F(ProjectFileTest, LengthsCountLegacyBytes)
{
    // The Chinese set brings a double-byte code page, under which the number of characters and the
    // number of stored bytes differ.
    ASSERT_TRUE(LoadTestResources(QStringLiteral("zh")));
    ProjectFileData data = SmallProject();
    data.printName = QString::fromUtf8("张三");
    bool ok = false;
    const QByteArray bytes = Written(data, &ok);
    EXPECT_TRUE(ok);
    // The two characters take four bytes, and Txt puts that 4 in front, so this finds the length
    // as well as the text.
    EXPECT_TRUE(bytes.contains(Txt("\xd5\xc5\xc8\xfd")));
    ProjectFileData back;
    EXPECT_EQ(Read(bytes, &back), ProjectReadResult::Ok);
    EXPECT_EQ(back.printName, QString::fromUtf8("张三"));

    // Fifty characters of two bytes each are too long, though fifty characters are not.
    data.printName = QString(50, QChar(0x5F20));
    Written(data, &ok);
    EXPECT_FALSE(ok);
    // The Chinese set would stay loaded after this test, so the default one is put back.
    ASSERT_TRUE(LoadTestResources());
}
