/*
 * Feeds typed station lists to ParseStationList and checks three things together: the return
 * value, the list left behind and the message shown. Items are parted by commas and may be ranges,
 * and station numbers run from 0 to 32. Accepted text gives no message; refused text gives exactly
 * one and an empty list. The parser appends to the list it is handed, so the table starts each
 * case with a fresh one and the last test covers a list already in use.
 */
#include "FrameState.h"
#include "MessageRecorder.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {
const char* const kAbove32 = "The station num can't be more than 32!";
const char* const kOrder = "The station num before'-' must be less than after '-'!";
const char* const kRepeat = "The station num can't be repeat!";
const char* const kDigits = "The station num can only be typed with the digits 0 to 9!";

// A refused text is marked by its message alone: the expected return value is derived from message
// being null.
struct StationCase {
    const char* text;
    std::vector<int> stations; // the list afterwards
    const char* message;       // null when the text is accepted
};

class StationListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
    CFrameState m_frame;
};
} // namespace

TEST_F(StationListTest, ParsesItemsInTheOrderWritten)
{
    // The order typed is kept, not sorted. A missing or non-numeric number reads as 0: "-3" is 0
    // to 3, "1,,2" holds a 0, and "3-" fails because 3 is above 0. A comma at the end adds
    // nothing. Leading zeros pass in a first item, but "2,000001" is refused as above 32.
    const StationCase cases[] = {
        {"1,3,5-12", {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}, nullptr},
        {"3,1", {3, 1}, nullptr},
        {"0", {0}, nullptr},
        {"-3", {0, 1, 2, 3}, nullptr},
        {"1,,2", {1, 0, 2}, nullptr},
        {"1,2,", {1, 2}, nullptr},
        {"000001,2", {1, 2}, nullptr},
        {"1 , 2", {1, 2}, nullptr},
        {"a", {0}, nullptr},
        {"x-2", {0, 1, 2}, nullptr},
        {"32", {32}, nullptr},
        {"", {}, nullptr},
        {"12-5", {}, kOrder},
        {"3-", {}, kOrder},
        {"1,2,1", {}, kRepeat},
        {"1-4,3", {}, kRepeat},
        {"2-3,1-2", {}, kRepeat},
        {"33", {}, kAbove32},
        {"31-33", {}, kAbove32},
        {"30-40", {}, kAbove32},
        {"5-1234567", {}, kAbove32},
        {"2,000001", {}, kAbove32},
        {"99999999999,1", {}, kAbove32},
        {"40000-99999", {}, kAbove32},
        // A fullwidth 5, an Arabic-Indic 2, a fullwidth 3: an atoi reading would end before them.
        {"1\uFF15", {}, kDigits},
        {"1,\u0662", {}, kDigits},
        {"1-\uFF13", {}, kDigits},
        {"\uFF13-5,7", {}, kDigits},
    };
    for (const StationCase& c : cases) {
        MessageRecorder recorder;
        std::vector<int> stations;
        // The table's non-ASCII digits are UTF-8 bytes; read as Latin-1 they would become other
        // characters.
        const bool accepted = m_frame.ParseStationList(stations, QString::fromUtf8(c.text));
        EXPECT_EQ(accepted, c.message == nullptr) << c.text;
        EXPECT_EQ(stations, c.stations) << c.text;
        const QStringList expected = c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{};
        EXPECT_EQ(recorder.Texts(), expected) << c.text;
        if (c.message) {
            // Stops the test before the index below if no message was recorded.
            ASSERT_EQ(recorder.Messages().size(), 1u);
            EXPECT_EQ(recorder.Messages()[0].buttons, MB_OK);
        }
    }
}

TEST_F(StationListTest, AppendsToTheGivenListAndEmptiesItWholeOnAFault)
{
    MessageRecorder recorder;
    std::vector<int> stations{7};
    EXPECT_TRUE(m_frame.ParseStationList(stations, QStringLiteral("1-2")));
    EXPECT_EQ(stations, (std::vector<int>{7, 1, 2}));
    // The text repeats nothing by itself; the 7 already in the list makes it a repeat. The fault
    // then empties the whole list, including entries from before the call.
    EXPECT_FALSE(m_frame.ParseStationList(stations, QStringLiteral("4,7")));
    EXPECT_TRUE(stations.empty());
    EXPECT_EQ(recorder.Texts(), QStringList{QString::fromLatin1(kRepeat)});
}
