// The display items of the monitor block, found by their names.
#include "DisplayItems.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(DisplayItems, AreFoundByTheirExactNamesInItemOrder)
{
    ASSERT_TRUE(LoadTestResources());
    const char* names[kDisplayItemCount] = {"No display", "Set Frequency", "Output Frequency", "Output Voltage",
                                            "DC Voltage", "Output Current", "PID Feedback", "PID Input",
                                            "AVI Input", "Output Power", "Temperature", "Load Rate"};
    // Checks both directions, so a name and its item number cannot drift apart.
    for (int item = 0; item < kDisplayItemCount; ++item) {
        EXPECT_EQ(DisplayItemName(item), QString::fromLatin1(names[item]));
        EXPECT_EQ(DisplayItemByName(QString::fromLatin1(names[item])), item);
    }
    // Near misses: a different capital, names that are not items, an empty text and a trailing
    // space. None may match.
    for (const char* other : {"No Display", "Output Torque", "ACI Input", "", "Set Frequency "})
        EXPECT_EQ(DisplayItemByName(QString::fromLatin1(other)), -1) << other;
    EXPECT_EQ(DisplayItemAt(12), nullptr);
    EXPECT_EQ(DisplayItemAt(-1), nullptr);
}

TEST(DisplayItems, SitInTheMonitorBlockByTheirRegisters)
{
    // Item order is not register order: Output Power is item 9 but sits at index 6, while PID
    // Feedback is item 6 at index 7. Item 0 shows nothing, so it has index -1 and scale 0.
    const int index[kDisplayItemCount] = {-1, 0, 1, 2, 3, 4, 7, 8, 9, 6, 14, 15};
    const double scale[kDisplayItemCount] = {0, 0.01, 0.01, 0.1, 1, 0.1, 1, 0.1, 0.01, 0.1, 0.1, 1};
    for (int item = 0; item < kDisplayItemCount; ++item) {
        EXPECT_EQ(MonitorBlockIndex(item), index[item]) << item;
        EXPECT_EQ(DisplayItemAt(item)->scale, scale[item]) << item;
    }
}
