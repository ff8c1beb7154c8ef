/*
 * Checks how parameter definition text becomes data: bytes are split into lines, lines into
 * fields, codes into group and number, and these are assembled into groups and a table of defined
 * flags. Parse runs the whole chain on a cleared flag table, and Summary and DefinedCells turn its
 * two results into a text and a list, so that one table row can state a whole outcome. The fixture
 * loads the test resources before each test. One test switches to the Chinese resources and has to
 * switch back, because the bytes are decoded by the language loaded.
 */
#include "DefinitionFiles.h"
#include "TestEnv.h"

#include <QStringList>
#include <iterator>
#include <gtest/gtest.h>

namespace {
// One group per "name{...}", defined entries quoted, placeholders as ~code.
QString Summary(const std::vector<ParamGroup>& groups)
{
    QStringList parts;
    for (const ParamGroup& g : groups) {
        QStringList entries;
        for (const ParamEntry& e : g.entries)
            entries << (e.present ? QLatin1Char('\'') + e.codeAndName + QLatin1Char('\'') : QLatin1Char('~') + e.codeAndName);
        parts << g.name + QLatin1Char('{') + entries.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return parts.join(QLatin1Char(' '));
}

QStringList DefinedCells(const FlagTable& defined)
{
    QStringList cells;
    for (int g = 0; g < kGroupCount; ++g)
        for (int n = 0; n < kParamsPerGroup; ++n)
            if (defined[g][n])
                cells << QString::asprintf("%d/%d", g, n);
    return cells;
}

struct Parsed {
    std::vector<ParamGroup> groups;
    FlagTable defined;
};

Parsed Parse(const QByteArray& bytes)
{
    Parsed p;
    // Cleared first, so that every flag found afterwards was set by this parse.
    FillFlags(p.defined, 0);
    ParseParamDefinitions(bytes, p.groups, p.defined);
    return p;
}
} // namespace

class DefinitionFilesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without its resources.
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(DefinitionFilesTest, SplitsLines)
{
    // A line ends at \n and takes one \r directly before it along. Any other \r is content:
    // "a\r\r\n" gives "a\r", and so does a last line "a\r" that has no \n. A closing \n starts no
    // further line, but "a\n\n" holds an empty second one.
    const struct {
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a\nb", {"a", "b"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\r\n", {"a\r"}},
        {"a\rb\n", {"a\rb"}},
        {"a\r", {"a\r"}},
    };
    for (const auto& c : cases) {
        const std::vector<QByteArray> lines = SplitDefinitionLines(c.bytes);
        EXPECT_EQ(QList<QByteArray>(lines.begin(), lines.end()), c.lines) << c.bytes.toStdString();
    }
}

TEST_F(DefinitionFilesTest, OverLongLineEndsReading)
{
    // The limit counts the content without its line end, so exactly kMaxDefinitionLine bytes
    // followed by \r\n still pass.
    const QByteArray longest(kMaxDefinitionLine, 'x');
    // Starts as true so that the first call has to clear it.
    bool cut = true;
    EXPECT_EQ(SplitDefinitionLines("a\n" + longest + "\r\nb\n", &cut).size(), 3u);
    EXPECT_FALSE(cut);
    // One byte more sets the flag and drops the long line and what follows it; the lines read
    // before it are kept.
    const std::vector<QByteArray> lines = SplitDefinitionLines("a\n" + longest + "y\nb\n", &cut);
    EXPECT_TRUE(cut);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QByteArray("a"));
}

TEST_F(DefinitionFilesTest, SplitsFieldsAtFirstSeparators)
{
    // Each separator is searched for in the whole line, and a field runs from behind the previous
    // separator to the first occurrence of its own. A missing separator leaves its field empty and
    // lets the next field start at the beginning of the line: "01-02 X@5$6" has no *, so the set
    // value is empty and extra is the whole line. Separators in the wrong order give empty fields,
    // as in "a*b$c@d", where $ comes before the end of @.
    const struct {
        const char* line;
        const char* codeAndName;
        const char* defaultValue;
        const char* setValue;
        const char* extra;
    } cases[] = {
        {"01-02 Max@5.00$6.00*0~9", "01-02 Max", "5.00", "6.00", "0~9"},
        {"01-02 X$6*7", "", "01-02 X", "6", "7"},
        {"01-02 X@5$6", "01-02 X", "5", "", "01-02 X@5$6"},
        {"01-02 X@5*7", "01-02 X", "", "01-02 X@5", "7"},
        {"a*b$c@d", "a*b$c", "", "", "b$c@d"},
        {"a@b@c$d$e*f*g", "a", "b@c", "d$e", "f*g"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const ParamEntry e = SplitParamLine(QString::fromLatin1(c.line));
        EXPECT_EQ(e.codeAndName, QLatin1String(c.codeAndName)) << c.line;
        EXPECT_EQ(e.defaultValue, QLatin1String(c.defaultValue)) << c.line;
        EXPECT_EQ(e.setValue, QLatin1String(c.setValue)) << c.line;
        EXPECT_EQ(e.extra, QLatin1String(c.extra)) << c.line;
    }
}

TEST_F(DefinitionFilesTest, ReadsCodes)
{
    // A leading capital F stands for group 14; otherwise the text before the first dash is the
    // group, and without a dash the group is 0. The number stops at the first character that does
    // not belong to it and is 0 if there is none. The range is not checked here, so 12345 and -1
    // come through. The prefix keeps the original spelling, blanks included, because placeholders
    // are named with it.
    const struct {
        const char* line;
        int group;
        int number;
        const char* prefix;
    } cases[] = {
        {"03-13 Name@1$1*", 3, 13, "03-"}, {"F27 Name@1$1*", 14, 27, "F"}, {"F5 x", 14, 5, "F"},
        {"F", 14, 0, "F"},                 {"12345 x", 0, 12345, ""},     {"7 abc@1", 0, 7, ""},
        {"", 0, 0, ""},                    {" 3- 4", 3, 4, " 3-"},        {"00--1", 0, -1, "00-"},
        {"f01 x", 0, 0, ""},
    };
    for (const auto& c : cases) {
        const ParamCode code = ParseParamCode(QString::fromLatin1(c.line));
        EXPECT_EQ(code.group, c.group) << c.line;
        EXPECT_EQ(code.number, c.number) << c.line;
        EXPECT_EQ(code.prefix, QLatin1String(c.prefix)) << c.line;
    }
}

TEST_F(DefinitionFilesTest, BuildsGroupsFromLines)
{
    // One byte over the limit: group A is already closed and stays, while group B behind the long
    // line is never reached.
    const QByteArray tooLong(kMaxDefinitionLine + 1, 'x');
    const struct {
        const char* what;
        QByteArray file;
        const char* groups;
        QStringList defined;
    } cases[] = {
        {"gap before the first number", "03-03 C@1$2*\n#G\n", "G{~03-00,~03-01,~03-02,'03-03 C'}", {"3/3"}},
        {"simple group gap", "F03 Jog@1$2*\n#F\n", "F{~F00,~F01,~F02,'F03 Jog'}", {"14/3"}},
        {"numbering restarts after a group line", "00-00 a@\n00-01 b@\n#A\n01-00 c@\n#B\n",
         "A{'00-00 a','00-01 b'} B{'01-00 c'}", {"0/0", "0/1", "1/0"}},
        {"two group lines in a row", "00-00 a@\n#A\n#B\n", "A{'00-00 a'} B{}", {"0/0"}},
        {"empty line is a parameter", "00-00 a@\n\n#A\n", "A{'00-00 a',''}", {"0/0"}},
        {"group name after the first #", "x#Name#2\n", "Name#2{}", {}},
        {"a # turns any line into a group line", "00-00 a@1$1*x#Tail\n", "Tail{}", {}},
        {"CRLF lines", "00-00 a@1$2*e\r\n#A\r\n", "A{'00-00 a'}", {"0/0"}},
        {"descending number appends at the counter", "00-05 a@\n00-02 b@\n#A\n",
         "A{~00-00,~00-01,~00-02,~00-03,~00-04,'00-05 a','00-02 b'}", {"0/2", "0/5"}},
        {"code without dash", "2 ab@\n#A\n", "A{~00,~01,'2 ab'}", {"0/2"}},
        {"lines after the last group line", "#A\n00-00 x@\n", "A{}", {"0/0"}},
        {"out-of-range codes are skipped",
         "15-00 a@\n99-01 b@\n0-100 c@\n00--1 d@\nF-1 e@\n12345 f@\n00-01 g@\n#A\n", "A{~00-00,'00-01 g'}", {"0/1"}},
        {"over-long line ends the file", "00-00 a@\n#A\n" + tooLong + "\n00-01 b@\n#B\n", "A{'00-00 a'}", {"0/0"}},
        {"file ending inside a group", "00-00 a@\n#A\n00-01 b@", "A{'00-00 a'}", {"0/0", "0/1"}},
    };
    // Parameters collect until a line with # closes the group and names it. A counter, restarted
    // for each group, tells how many placeholders go before a number: 03-03 as the first line gets
    // three. A lower number than the counter adds no placeholders. Skipped codes leave neither
    // entry nor flag and do not move the counter, so 00-01 after them still gets ~00-00. Flags are
    // set as lines are read, which is why a parameter behind the last group line is flagged
    // although no group holds it.
    for (const auto& c : cases) {
        const Parsed p = Parse(c.file);
        EXPECT_EQ(Summary(p.groups), QLatin1String(c.groups)) << c.what;
        EXPECT_EQ(DefinedCells(p.defined), c.defined) << c.what;
    }
}

TEST_F(DefinitionFilesTest, PlaceholderValues)
{
    const Parsed p = Parse("03-02 C@1$2*e\n#G\n");
    ASSERT_EQ(p.groups.size(), 1u);
    ASSERT_EQ(p.groups[0].entries.size(), 3u);
    // Code 03-02 comes first, so entries 0 and 1 are placeholders and entry 2 is the defined one.
    // Placeholders carry "0" as both values, so only present tells them from a real parameter set
    // to 0.
    const ParamEntry& gap = p.groups[0].entries[1];
    EXPECT_EQ(gap.codeAndName, QStringLiteral("03-01"));
    EXPECT_EQ(gap.defaultValue, QStringLiteral("0"));
    EXPECT_EQ(gap.setValue, QStringLiteral("0"));
    EXPECT_TRUE(gap.readValue.isEmpty());
    EXPECT_TRUE(gap.extra.isEmpty());
    EXPECT_EQ(gap.present, 0);
    const ParamEntry& defined = p.groups[0].entries[2];
    EXPECT_EQ(defined.defaultValue, QStringLiteral("1"));
    EXPECT_EQ(defined.setValue, QStringLiteral("2"));
    EXPECT_EQ(defined.extra, QStringLiteral("e"));
    EXPECT_TRUE(defined.readValue.isEmpty());
    EXPECT_EQ(defined.present, 1);
}

TEST_F(DefinitionFilesTest, StaysWithinTheDataModel)
{
    // Number 99 fills the group; a further line of it would land past the table.
    Parsed p = Parse("00-99 last@\n00-05 more@\n#A\n");
    // With 100 entries the group is full, so 00-05 gets neither an entry nor a flag.
    ASSERT_EQ(p.groups.size(), 1u);
    EXPECT_EQ(p.groups[0].entries.size(), 100u);
    EXPECT_EQ(p.groups[0].entries[99].codeAndName, QStringLiteral("00-99 last"));
    EXPECT_EQ(DefinedCells(p.defined), QStringList{QStringLiteral("0/99")});

    // Sixteen groups with codes 00-00 to 15-00: the first fifteen fill the model, and the last is
    // dropped together with its name.
    QByteArray sixteen;
    for (int g = 0; g < 16; ++g)
        sixteen += QByteArray::number(g).rightJustified(2, '0') + "-00 p@\n#G" + QByteArray::number(g) + "\n";
    p = Parse(sixteen);
    ASSERT_EQ(p.groups.size(), 15u);
    EXPECT_EQ(p.groups[14].name, QStringLiteral("G14"));
}

TEST_F(DefinitionFilesTest, DecodesBeforeSplitting)
{
    // In GBK the second byte of U+4E02 is 0x40, the code of "@".
    ASSERT_TRUE(LoadTestResources(QStringLiteral("zh")));
    // Splitting the raw bytes would end the name at 0x40, inside the character, and move the rest
    // into the default value.
    const Parsed p = Parse("00-00 \x81\x40@1$2*\n#\xb2\xce\xca\xfd\n");
    // Restored before the assertions, since a failing ASSERT leaves the test at once.
    ASSERT_TRUE(LoadTestResources());
    ASSERT_EQ(p.groups.size(), 1u);
    EXPECT_EQ(p.groups[0].name, QString::fromUtf8("参数"));
    ASSERT_EQ(p.groups[0].entries.size(), 1u);
    EXPECT_EQ(p.groups[0].entries[0].codeAndName, QString::fromUtf8("00-00 丂"));
    EXPECT_EQ(p.groups[0].entries[0].defaultValue, QStringLiteral("1"));
}

TEST_F(DefinitionFilesTest, ReadsMotorParams)
{
    // Every line gives an entry, an empty one too, so positions match the file. Blanks before the
    // code are skipped, a missing text stays empty, and the byte E9 is read as é in code and text
    // alike.
    const std::vector<MotorParam> params =
        ParseMotorParams("02-00 Rated current\n \t\v02-01 No-load\r\n02-02\n02-03 \n\nab\n\xe9t-01 caf\xe9");
    const struct {
        const char* code;
        QString text;
    } expected[] = {{"02-00", QStringLiteral("Rated current")},
                    {"02-01", QStringLiteral("No-load")},
                    {"02-02", QString()},
                    {"02-03", QString()},
                    {"", QString()},
                    {"ab", QString()},
                    {"\xe9t-01", QString::fromUtf8("caf\xc3\xa9")}};
    // Has to be fatal, because the loop below indexes expected by the size of params.
    ASSERT_EQ(params.size(), std::size(expected));
    for (size_t i = 0; i < params.size(); ++i) {
        EXPECT_EQ(params[i].code, QString::fromLatin1(expected[i].code)) << i;
        EXPECT_EQ(params[i].text, expected[i].text) << i;
    }
}
