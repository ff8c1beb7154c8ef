#include "CsvFile.h"
#include "ParamSetCsv.h"
#include "ParamStore.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {
// Group 00 with 00-00, the placeholder 00-01 and 00-02; group 10 with a comma in 10-00's name;
// F with the placeholder F00 and F01.
CParamStore SmallStore()
{
    CParamStore store;
    // The groups must exist before add runs, since it indexes them directly.
    store.m_groups.resize(kGroupCount);
    const auto add = [&store](int group, const char* text, bool defined) {
        ParamEntry entry;
        entry.codeAndName = QString::fromLatin1(text);
        entry.present = defined ? 1 : 0;
        auto& entries = store.m_groups[size_t(group)].entries;
        // The size is read before the push, so it is the number of the entry about to be added.
        // Placeholders are added too, which is what gives 00-02 the number 2.
        store.m_defined[group][entries.size()] = defined ? 1 : 0;
        entries.push_back(entry);
    };
    add(0, "00-00 Control mode", true);
    add(0, "00-01", false);
    add(0, "00-02 Run source", true);
    add(10, "10-00 PID target, source", true);
    add(kSimpleGroup, "F00", false);
    add(kSimpleGroup, "F01 Simple", true);
    return store;
}

// Puts the three heading lines in front and ends each parameter line with a zero byte, which the
// import has to drop from the value.
QList<QByteArray> FileLines(std::initializer_list<const char*> parameterLines)
{
    QList<QByteArray> lines{"Model:K740-402-Hxx", "Parameter Name,Set Value", "Date:: 05-09-2024,Time:: 14:03:07"};
    for (const char* line : parameterLines)
        lines << QByteArray(line) + '\0';
    return lines;
}

QString Values(const CsvImportResult& result)
{
    QStringList values;
    // The group is printed by its index, so F01 appears as 14/1. An empty value leaves nothing
    // after the equals sign, and a value of one space stays visible as a space.
    for (const ImportedValue& v : result.values)
        values << QStringLiteral("%1/%2=%3").arg(v.group).arg(v.number).arg(v.setValue);
    return values.join(QLatin1Char(' '));
}
} // namespace

class ParamSetCsvTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
    // Built anew for each test, so values set in one test do not reach another.
    CParamStore store = SmallStore();
};

TEST_F(ParamSetCsvTest, ExportLinesSkipPlaceholdersAndKeepEmptyValues)
{
    store.m_groups[0].entries[0].setValue = QStringLiteral("1");
    // The placeholder 00-01 gets a value on purpose: "never" would turn up in the lines if the
    // export looked at values instead of the defined flags.
    store.m_groups[0].entries[1].setValue = QStringLiteral("never");
    store.m_groups[10].entries[0].setValue = QStringLiteral("2.50");
    // Day, month and hour have one digit here, which shows the zero padding and that the month is
    // written before the day: 05-09 is the 9th of May.
    const QDateTime when(QDate(2024, 5, 9), QTime(4, 3, 7));
    const QList<QByteArray> lines = ParamSetCsvLines(store, QStringLiteral("K740-402-Hxx"), when);
    // The comma in the name of 10-00 is written without quotes, so its line has three fields. The
    // import needs its exception for 10-00 to read such a line back.
    const QList<QByteArray> expected{"Model:K740-402-Hxx",
                                     "Parameter Name,Set Value",
                                     "Date:: 05-09-2024,Time:: 04:03:07",
                                     "00-00 Control mode,1",
                                     "00-02 Run source,",
                                     "10-00 PID target, source,2.50",
                                     "F01 Simple,"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ParamSetCsvTest, LinesMatchTheDefinedParametersInOrder)
{
    // An ending comma means different things by code. In "10-00 PID target, source," the last
    // field is the value and is empty, while "00-00 a,7," still yields 7. The heading lines are
    // not checked for content, as the case with two empty ones shows.
    const struct {
        const char* what;
        QList<QByteArray> lines;
        QString values;
    } cases[] = {
        {"model line only", {"Model:K740-402-Hxx"}, QString()},
        {"every parameter", FileLines({"00-00 Control mode,1", "00-02 Run source,2", "10-00 PID target, source,3", "F01 Simple,4"}),
         QStringLiteral("0/0=1 0/2=2 10/0=3 14/1=4")},
        {"empty values", FileLines({"00-00 Control mode,", "00-02 Run source, "}), QStringLiteral("0/0= 0/2= ")},
        {"10-00 with an empty value", FileLines({"00-00 a,1", "00-02 b,2", "10-00 PID target, source,"}),
         QStringLiteral("0/0=1 0/2=2 10/0=")},
        {"only the first five characters count", FileLines({"00-00,x", "00-02 Other name,y"}), QStringLiteral("0/0=x 0/2=y")},
        {"a trailing comma after a value", FileLines({"00-00 a,7,"}), QStringLiteral("0/0=7")},
        {"no zero bytes", {"Model:", "", "", "00-00 a,1"}, QStringLiteral("0/0=1")},
    };
    for (const auto& c : cases) {
        const CsvImportResult result = ParseParamSetCsv(c.lines, store);
        EXPECT_TRUE(result.ok) << c.what << " line " << result.errorLine;
        EXPECT_EQ(Values(result), c.values) << c.what;
    }
    // The length is given because a plain literal would end at the zero byte: 18 characters plus
    // that byte make 19.
    EXPECT_EQ(ParseParamSetCsv({QByteArray("Model:K740-402-Hxx\0", 19)}, store).modelLine, QStringLiteral("Model:K740-402-Hxx"));
}

TEST_F(ParamSetCsvTest, FirstFailingLineIsReportedAndNothingIsTaken)
{
    // Kept in a named variable because FileLines takes a plain pointer into its bytes.
    const QByteArray longLine = "00-00 a," + QByteArray(100, '9');
    // The message for 10-00 with two commas in its name shows the first one turned into a space;
    // three fields remain, so the line fails. "00-01 b" fails because 00-01 is a placeholder and
    // 00-02 is due. "F02 x" is a fifth line where the store defines four parameters.
    const struct {
        const char* what;
        QList<QByteArray> lines;
        const char* message;
    } cases[] = {
        {"no line at all", {}, "Line 0() of the import ffile is error."},
        {"first parameter line without a value", FileLines({"00-00 Control mode"}),
         "Line 3(00-00 Control mode) of the import ffile is error."},
        {"three fields", FileLines({"00-00 a,1", "00-02 b,c,2"}), "Line 4(00-02 b,c,2) of the import ffile is error."},
        {"10-00 with two commas in its name", FileLines({"00-00 a,1", "00-02 b,2", "10-00 PID, target, x,3"}),
         "Line 5(10-00 PID  target, x,3) of the import ffile is error."},
        {"another code", FileLines({"00-00 a,1", "00-01 b,2"}), "Line 4(00-01 b,2) of the import ffile is error."},
        {"short code", FileLines({"00-0,1"}), "Line 3(00-0,1) of the import ffile is error."},
        {"code in lower case", FileLines({"00-00 a,1", "00-02 b,2", "10-00 x,1", "f01 Simple,1"}),
         "Line 6(f01 Simple,1) of the import ffile is error."},
        {"beyond the last parameter", FileLines({"00-00 a,1", "00-02 b,2", "10-00 x,1", "F01 Simple,1", "F02 x,1"}),
         "Line 7(F02 x,1) of the import ffile is error."},
        {"value longer than a project keeps", FileLines({longLine.constData()}),
         "Line 3(00-00 a,999"},
    };
    for (const auto& c : cases) {
        const CsvImportResult result = ParseParamSetCsv(c.lines, store);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(result.values.empty()) << c.what;
        // Compared by its beginning, since the overlong line is listed with just its first
        // characters.
        EXPECT_TRUE(CsvLineErrorText(result).startsWith(QLatin1String(c.message))) << c.what << ": "
                                                                                  << CsvLineErrorText(result).toStdString();
    }
}
