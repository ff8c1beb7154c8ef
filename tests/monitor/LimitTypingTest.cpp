// Typing rules of the graph's settings dialogs.
#include "graph/LimitTyping.h"

#include <gtest/gtest.h>

// Checks the two text rules of the limit fields. LimitTextAfterTyping gets the last accepted text
// and the newly typed one and returns the text to keep: the new one if it may stand, otherwise the
// old. ParseWholeNumber accepts a sign and outer spaces but only ASCII digits.
TEST(LimitTyping, TakesNonNegativeNumbersUpTo65535WithTwoDecimals)
{
    struct Case {
        const char* accepted;
        const char* typed;
        const char* result;
    } cases[] = {
        {"12.34", "12.345", "12.34"}, {"", "-", ""},          {"1", "1a", "1"},        {"7000", "70000", "7000"},
        {"6553", "65535", "65535"},   {"65535", "65535.01", "65535"}, {"1", "1 ", "1"}, {"5", "", ""},
        {"", ".", "."},               {"1.2", "1.25", "1.25"},  {"1.2", "1.2.", "1.2."}, {"0", "0١", "0"},
        {"1", "1\uFF15", "1"},        {"", "\uFF15", ""},      {"1.2", "1.2\u0665", "1.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitTextAfterTyping(QString::fromUtf8(c.accepted), QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.result))
            << c.typed;
}

TEST(LimitTyping, WholeNumbersOnly)
{
    long value = 99;
    for (const char* good : {"0", "12", "-3", "+4", " 5 "})
        EXPECT_TRUE(ParseWholeNumber(QString::fromLatin1(good), &value)) << good;
    EXPECT_EQ(value, 5);
    for (const char* bad : {"", "-", "1.5", "1e3", "x", "99999999999999999999", "1\uFF15", "\u0665", "-\uFF13"})
        EXPECT_FALSE(ParseWholeNumber(QString::fromUtf8(bad), &value)) << bad;
    // Still the 5 of the last good text: a refused text leaves the value untouched.
    EXPECT_EQ(value, 5);
}
