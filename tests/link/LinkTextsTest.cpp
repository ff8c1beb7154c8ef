/*
 * Checks how link results and the drive's exception codes become the texts a user sees, with the
 * test resources loaded before each test. The lookups are compared directly, while the message box
 * is caught by a recorder that has to exist before the box is shown. The last test switches the
 * resources to Chinese and loads the default ones again at its end.
 */
#include "LinkTexts.h"
#include "MessageRecorder.h"
#include "StringIds.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

class LinkTexts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(LinkTexts, LinkResults)
{
    EXPECT_EQ(LinkResultText(ERR_CRC), QStringLiteral("CRC parity error!"));
    EXPECT_EQ(LinkResultText(ERR_TIMEOUT), QStringLiteral("TimeOut!"));
    // Even ERR_OK gives the general error text, so a caller has to test for success before asking
    // for a text.
    for (int other : {int(ERR_OK), int(ERR_COMM), 4, -1})
        EXPECT_EQ(LinkResultText(other), QStringLiteral("Communication error!")) << other;
}

TEST_F(LinkTexts, ExceptionCodesKeepTheirTrailingBlanks)
{
    struct Case { quint8 code; const char* text; };
    const Case cases[] = {
        {0x51, "Function Code Error "}, {0x52, "Address Error "}, {0x53, "Data Amount Error"},
        {0x54, "DATA Over Range"},      {0x50, "Writing Mode Error "}, {0x55, "Writing Mode Error "},
        {0x02, "Writing Mode Error "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriveExceptionText(c.code), QString::fromLatin1(c.text)) << int(c.code);
}

TEST_F(LinkTexts, StationExceptionBox)
{
    MessageRecorder messages;
    ShowDriveException(0x52, 3);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("Station Num 3\nAddress Error "));
    EXPECT_EQ(messages.Messages()[0].buttons, MB_OK);
}

TEST_F(LinkTexts, ChineseStationTextKeepsItsNumberPlace)
{
    ASSERT_TRUE(LoadTestResources(QStringLiteral("zh")));
    EXPECT_TRUE(LoadString(IDS_STATION_NUM).contains(QLatin1String("%d")));
    ASSERT_TRUE(LoadTestResources());
}
