/*
 * Checks how a model list in bytes becomes model names, each with one description text. The first
 * two tests parse bytes given in place; the last loads a list from the build directory and then a
 * path that gives no models. Two helpers turn the parsed lists into QStringList, so that a case
 * compares them whole, order and count included.
 */
#include "ModelListFile.h"
#include "TestEnv.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
const QString kPrefix = QStringLiteral("TYPE:");

QStringList Models(const ModelList& list)
{
    return QStringList(list.models.begin(), list.models.end());
}

QStringList Descriptions(const ModelList& list)
{
    return QStringList(list.descriptions.begin(), list.descriptions.end());
}
} // namespace

TEST(ModelListFile, ModelLineGivesTheNameWithoutItsLastCharacter)
{
    const ModelList list = ParseModelList("TYPE:K740-2P5-Hxx;\r\n200 V class\r\n", kPrefix);
    EXPECT_EQ(Models(list), QStringList{"K740-2P5-Hxx"});
    EXPECT_EQ(Descriptions(list), QStringList{"200 V class\r\n"});
}

TEST(ModelListFile, LinesAreTrimmedAndShortOnesDropped)
{
    // A description line needs five characters after trimming: " four " and "abcd" come to four
    // and are dropped, while "for B" has five and stays. Kept lines end in CR LF even when the
    // file has plain LF.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList models;
        QStringList descriptions;
    } cases[] = {
        {"prefix and one character", "TYPE:;\nfirst line\n", {""}, {"first line\r\n"}},
        {"white space around", "  \tTYPE:K740-201-Hxx; \r\n  one line  \r\n", {"K740-201-Hxx"}, {"one line\r\n"}},
        {"lines joined, blank and four-character lines dropped",
         "TYPE:A1;\nline one\n\n four \nabcd\nline two\n", {"A1"}, {"line one\r\nline two\r\n"}},
        {"prefix compared by case", "type:A1;\nTYPE:B2;\ntext here\n", {"B2"}, {"text here\r\n"}},
        {"last line without line end", "TYPE:A1;\nthe end", {"A1"}, {"the end\r\n"}},
        // Descriptions stay with their own model, also around a model without any.
        {"model without description", "TYPE:A1;\nTYPE:B2;\nfor B\n", {"A1", "B2"}, {"", "for B\r\n"}},
        {"text before the first model", "stray text\nTYPE:A1;\nfor A\n", {"A1"}, {"for A\r\n"}},
        {"empty file", "", {}, {}},
    };
    for (const auto& c : cases) {
        const ModelList list = ParseModelList(c.bytes, kPrefix);
        EXPECT_EQ(Models(list), c.models) << c.name;
        EXPECT_EQ(Descriptions(list), c.descriptions) << c.name;
    }
}

TEST(ModelListFile, ShippedListHoldsEveryModelOfTheTable)
{
    ASSERT_TRUE(LoadTestResources());
    const ModelList list = LoadModelList(BuildDir() + QStringLiteral("/K740.SPE"));
    // This must be an ASSERT: front() and back() below are undefined on an empty list.
    ASSERT_EQ(list.models.size(), 19u);
    EXPECT_EQ(list.models.front(), QStringLiteral("K740-1P2-Hxx"));
    EXPECT_EQ(list.models.back(), QStringLiteral("K740-415-Hxx"));
    for (const QString& description : list.descriptions)
        EXPECT_TRUE(description.endsWith(QStringLiteral("\r\n")));
    // A file that is not there gives an empty list.
    EXPECT_TRUE(LoadModelList(BuildDir() + QStringLiteral("/missing.SPE")).models.empty());
}
