/*
 * Pins the lookups for drive models and faults: code to name, name to code, code to default table
 * column, fault code to texts, and code to model class. The lookups with output arguments write
 * them only on a hit, so the tests fill these with marker values first and check that a miss
 * leaves them alone.
 */
#include "DriveTables.h"

#include <gtest/gtest.h>

TEST(ModelTable, NameFromCode)
{
    QString capacity = QStringLiteral("keep");
    EXPECT_EQ(ModelNameFromCode(1205, capacity), QStringLiteral("K740-2P5-Hxx"));
    EXPECT_EQ(capacity, QStringLiteral("2P5"));

    capacity = QStringLiteral("keep");
    EXPECT_EQ(ModelNameFromCode(1206, capacity), QString());
    EXPECT_EQ(capacity, QStringLiteral("keep"));
}

TEST(ModelTable, CodeFromNameIsExact)
{
    int code = -1;
    QString capacity = QStringLiteral("keep");
    ModelCodeFromName(QStringLiteral("K740-415-Hxx"), &code, &capacity);
    EXPECT_EQ(code, 415);
    EXPECT_EQ(capacity, QStringLiteral("415"));

    code = -1;
    capacity = QStringLiteral("keep");
    // Differences in case, a trailing blank and an empty name all count as misses.
    for (const char* near : {"K740-415-HXX", "k740-415-Hxx", "K740-415-Hxx ", ""}) {
        ModelCodeFromName(QLatin1String(near), &code, &capacity);
        EXPECT_EQ(code, -1) << near;
        EXPECT_EQ(capacity, QStringLiteral("keep")) << near;
    }
}

TEST(ModelTable, PositionIsTheDefaultTableColumn)
{
    EXPECT_EQ(ModelTableIndex(1102), 0);
    EXPECT_EQ(ModelTableIndex(1205), 4);
    EXPECT_EQ(ModelTableIndex(415), 18);
    EXPECT_EQ(ModelTableIndex(1206), -1);
}

TEST(FaultTable, TextFromCode)
{
    // Code 0 is a known entry with an empty long text and "-" as short text; code 5 is unknown and
    // returns the same empty text, so only the short text tells them apart.
    QString shortText = QStringLiteral("keep");
    EXPECT_EQ(FaultTextFromCode(0, shortText), QString());
    EXPECT_EQ(shortText, QStringLiteral("-"));

    shortText = QStringLiteral("keep");
    EXPECT_EQ(FaultTextFromCode(5, shortText), QString());
    EXPECT_EQ(shortText, QStringLiteral("keep"));

    EXPECT_EQ(FaultTextFromCode(32, shortText), QStringLiteral("Modification of parameter is not available in communication"));
    EXPECT_EQ(shortText, QStringLiteral("Err5"));
}

TEST(ModelClass, ByCode)
{
    // 399 and 400 mark the boundary, and 1205 is an exception above it. The last case has 1205 in
    // its low 16 bits and still gives 400, so the whole code is compared.
    const struct {
        int code;
        int cls;
    } cases[] = {{1205, 100}, {1202, 400}, {399, 100}, {400, 400}, {-5, 100}, {101, 100},
                 {210, 100},  {415, 400},  {1102, 400}, {1207, 400}, {0x1100000 + 1205, 400}};
    for (const auto& c : cases)
        EXPECT_EQ(GetModelClass(c.code), c.cls) << c.code;
}
