/*
 * Checks the bytes of Modbus RTU frames: the checksum first, then the request builders, the reply
 * readers and the link's own frame check. Expected bytes come from fixed hex texts or from the
 * simulator's separate CRC routine, so an error in the tested CRC cannot confirm itself. Register
 * numbers and values travel high byte first but the CRC low byte first, and a frame with its CRC
 * bytes exchanged has to be refused.
 */
#include "InverterLink.h"
#include "ModbusCrc.h"
#include "ModbusFrames.h"
#include "SimCrc.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {
QByteArray Bytes(const quint8* frame, quint32 length)
{
    return QByteArray(reinterpret_cast<const char*>(frame), int(length));
}

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
} // namespace

TEST(ModbusCrc16, PublishedCheckValueAndEmptyInput)
{
    const quint8 digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(ModbusCrc16(9, digits), 0x4B37);
    // With no bytes the CRC keeps its start value.
    EXPECT_EQ(ModbusCrc16(0, digits), 0xFFFF);
}

TEST(ModbusCrc16, AgreesWithTheSimulatorsTableCrc)
{
    quint8 bytes[64];
    for (int i = 0; i < 64; ++i)
        bytes[i] = quint8(i * 37 + 11);
    // Every prefix is compared, so the first length that fails points at the byte where the two
    // routines part.
    for (quint32 length = 0; length <= 64; ++length)
        EXPECT_EQ(ModbusCrc16(length, bytes), SimCrc16(bytes, length)) << length;
}

TEST(ModbusRequests, ReadRequestsMatchTheirVectors)
{
    struct Case { quint8 station; quint16 reg; const char* bytes; };
    const Case cases[] = {
        {1, 0x0D00, "01 03 0D 00 00 01 86 A6"},
        {1, 0x0100, "01 03 01 00 00 01 85 F6"},
        {1, 0x0106, "01 03 01 06 00 01 65 F7"},
    };
    for (const Case& c : cases) {
        quint8 frame[8];
        ASSERT_EQ(BuildReadRequest(c.station, c.reg, 1, frame), 8u);
        EXPECT_EQ(Bytes(frame, 8), Hex(c.bytes)) << c.bytes;
    }
}

TEST(ModbusRequests, WriteSingleRequestsMatchTheirVectors)
{
    struct Case { quint8 station; quint16 reg; quint16 value; const char* bytes; };
    // 36000 lies above the signed 16-bit range and must still go out as 8C A0.
    const Case cases[] = {
        {1, 0x000B, 1234, "01 06 00 0B 04 D2 7A 95"},
        {1, 0x0014, 255, "01 06 00 14 00 FF 89 8E"},
        {1, 0x0100, 7, "01 06 01 00 00 07 C9 F4"},
        {1, 0x0101, 2200, "01 06 01 01 08 98 DF 9C"},
        {1, 0x010D, 8192, "01 06 01 0D 20 00 00 35"},
        {2, 0x0512, 36000, "02 06 05 12 8C A0 4D 88"},
        {1, 0x0520, 36000, "01 06 05 20 8C A0 EC 74"},
        {2, 0x0624, 1, "02 06 06 24 00 01 08 BA"},
    };
    for (const Case& c : cases) {
        quint8 frame[8];
        ASSERT_EQ(BuildWriteSingleRequest(c.station, c.reg, c.value, frame), 8u);
        EXPECT_EQ(Bytes(frame, 8), Hex(c.bytes)) << c.bytes;
    }
}

TEST(ModbusRequests, WriteMultipleLaysOutCountsValuesAndCrc)
{
    const quint16 values[] = {0x0102, 0xA0B0, 7};
    // Seven header bytes, two for each of the three values and two of CRC make 15; the byte count
    // in the header is 6.
    quint8 frame[WriteMultipleRequestLength(3)];
    ASSERT_EQ(BuildWriteMultipleRequest(4, 0x0E20, values, 3, frame), 15u);
    EXPECT_EQ(Bytes(frame, 13), Hex("04 10 0E 20 00 03 06 01 02 A0 B0 00 07"));
    const quint16 crc = SimCrc16(frame, 13);
    EXPECT_EQ(frame[13], crc & 0xFF);
    EXPECT_EQ(frame[14], crc >> 8);
}

TEST(ModbusReplies, RegisterValuesAndExceptionBytes)
{
    // The two zeros at the end are no valid CRC: these readers do not check it, so a received
    // frame has to be checked before they are used.
    const quint8 reply[] = {1, 0x03, 4, 0xFF, 0xFF, 0x04, 0xB5, 0, 0};
    EXPECT_EQ(ReplyRegister(reply, 0), 65535);
    EXPECT_EQ(ReplyRegister(reply, 1), 1205);
    EXPECT_FALSE(IsExceptionReply(reply, kFuncReadHolding));
    const quint8 exception[] = {1, 0x83, 0x52, 0, 0};
    EXPECT_TRUE(IsExceptionReply(exception, kFuncReadHolding));
    EXPECT_EQ(ExceptionCode(exception), 0x52);
}

TEST(CheckCrc, ShortSwappedAndGoodFrames)
{
    CInverterLink link;
    // The CRC of no bytes is 0xFFFF, so FF FF alone is a valid frame, and two bytes is the
    // shortest length that can pass.
    const quint8 ffff[] = {0xFF, 0xFF};
    EXPECT_FALSE(link.CheckCrc(ffff, 0));
    EXPECT_FALSE(link.CheckCrc(ffff, 1));
    EXPECT_TRUE(link.CheckCrc(ffff, 2));
    quint8 frame[8];
    BuildReadRequest(1, 0x0D00, 1, frame);
    EXPECT_TRUE(link.CheckCrc(frame, 8));
    std::swap(frame[6], frame[7]);
    EXPECT_FALSE(link.CheckCrc(frame, 8));
}
