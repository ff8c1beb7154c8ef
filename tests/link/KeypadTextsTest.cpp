// The keypad's texts of the display items, and where an item sits in a monitor-block reply.
#include "KeypadTexts.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(KeypadTexts, LineAndDisplayTextsOfEachKindOfItem)
{
    ASSERT_TRUE(LoadTestResources());
    struct Case {
        int item;
        quint16 raw;
        const char* line;
        const char* display;
    };
    // The item picks the scale: hundredths for 1 and 8, tenths for 3, 5, 7, 9 and 10, whole
    // numbers for 4, 6 and 11. Raw values are unsigned, so 65535 gives 655.35 and not a negative
    // number. Items 0 and 12 lie outside the range and give empty texts.
    const Case cases[] = {
        {1, 5000, "50.00 Hz", "50.00"},   {1, 65535, "655.35 Hz", "655.35"}, {3, 65535, "6553.5 V", "6553.5"},
        {4, 65535, "65535 V", "65535"},   {4, 311, "311 V", "311"},          {5, 35, "3.5 A", "3.5"},
        {6, 12, "12 %", "12"},            {7, 255, "25.5 %", "25.5"},        {8, 1000, "10.00 V", "10.00"},
        {9, 15, "1.5 Kw", "1.5"},         {10, 452, "45.2 Degree C", "45.2"}, {11, 80, "80 %", "80"},
        {0, 5000, "", ""},                {12, 5000, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeypadLineText(c.item, c.raw).toStdString(), c.line) << c.item;
        EXPECT_EQ(KeypadDisplayText(c.item, c.raw).toStdString(), c.display) << c.item;
    }
}

TEST(KeypadTexts, ItemsReadTheirOwnRegisterOfTheMonitorBlock)
{
    quint8 reply[37] = {1, 3, 32};
    for (int i = 0; i < 16; ++i) {
        // Register i holds i in its high byte and 0x10 + i in its low byte, so a wrong index or
        // swapped bytes would show.
        reply[3 + 2 * i] = quint8(i);
        reply[4 + 2 * i] = quint8(0x10 + i);
    }
    EXPECT_EQ(MonitorBlockRegister(reply, 1), 0x0010) << "0x2523";
    // Items do not follow register order: 0x252A is seven after 0x2523, hence 0x0717.
    EXPECT_EQ(MonitorBlockRegister(reply, 6), 0x0717) << "0x252A";
    EXPECT_EQ(MonitorBlockRegister(reply, 9), 0x0616) << "0x2529";
    EXPECT_EQ(MonitorBlockRegister(reply, 11), 0x0F1F) << "0x2532";
    EXPECT_EQ(MonitorBlockRegister(reply, 0), 0);
}
