/*
 * Runs the parameter group writers against a simulated drive and checks the frames they send, the
 * register values they leave and the failure texts they put into the frame window. AllTexts
 * supplies one text for nearly every parameter, and kWriters holds the frames expected from it for
 * each writer. Groups 00, 01, 02 and 10 compare values before sending and have tests of their own;
 * 01 and 02 also read the drive in between, so the order of requests matters. Blocks written
 * before a failure stay in the drive, and many tests rely on that.
 */
#include "TransferFixture.h"

namespace {

using Writer = bool (CGroupTransfer::*)(const GroupValues&, int);

// Every text is 10.12995, which each kind turns into its own value: integer 10 (000A), tenths 101
// (0065), hundredths 1012 (03F4), early hundredths 1013 (03F5), binary 2, octal 8. The texts of
// 00-02/00-03, 00-05/00-06 and 10-00/10-01 must differ and are set apart.
GroupValues AllTexts(int group)
{
    GroupValues values;
    values.fill(QStringLiteral("10.12995"));
    // With one text everywhere, WriteGroup00 would find 00-02 equal to 00-03 and 00-05 equal to
    // 00-06 and refuse before sending. The four values appear in the frame as 0001 0002 and 0003
    // 0004.
    if (group == 0) {
        values[2] = QStringLiteral("1");
        values[3] = QStringLiteral("2");
        values[5] = QStringLiteral("3");
        values[6] = QStringLiteral("4");
    }
    // Only 10-01 is changed; 10-00 keeps 10.12995 and is sent as 000A, next to 0003.
    if (group == 10)
        values[1] = QStringLiteral("3");
    return values;
}

struct WriterCase {
    const char* name;
    Writer writer;
    // Kept apart from the name because two writers, "13Part1" and "13", belong to group 13.
    int group;
    QStringList requests;   // station 3; group 01 with a 01-00 that is not 7
};

// A write frame holds the station, function 10, first register, register count, byte count, the
// values and the CRC. In "03 10 01 00 00 02 04 00 0A 00 65 15 AE", two registers from 0x0100 take
// four bytes, 10 and 101. The blocks differ from those read: 00-08, F30 and F31 are read but not
// written, and group 08 is read in one block of 20 but written in two of 10.
const WriterCase kWriters[] = {
    {"00", &CGroupTransfer::WriteGroup00, 0,
     {"03 03 00 02 00 01 24 28",
      "03 10 00 00 00 08 10 00 0A 00 0A 00 01 00 02 00 0A 00 03 00 04 00 0A 20 E3",
      "03 10 00 09 00 0C 18 00 0A 00 0A 03 F4 03 F4 03 F4 00 65 00 65 00 65 00 65 03 F4 00 65 00 65 D6 53"}},
    {"01", &CGroupTransfer::WriteGroup01, 1,
     {"03 10 01 00 00 02 04 00 0A 00 65 15 AE",
      "03 10 01 0A 00 09 12 00 65 03 F4 00 65 00 0A 00 0A 00 65 00 65 00 0A 03 F4 C7 62"}},
    {"02", &CGroupTransfer::WriteGroup02, 2,
     {"03 03 02 01 00 01 D5 90",
      "03 10 02 00 00 01 02 00 65 5C DB",
      "03 03 02 00 00 01 84 50",
      "03 10 02 01 00 06 0C 00 65 00 65 00 0A 00 65 00 65 00 65 5D 3C",
      "03 10 02 0F 00 01 02 00 0A 1C 08"}},
    {"03", &CGroupTransfer::WriteGroup03, 3,
     {"03 10 03 00 00 04 08 00 0A 00 0A 00 0A 00 0A A3 BC",
      "03 10 03 06 00 04 08 03 F4 00 0A 00 0A 00 02 F5 A8",
      "03 10 03 0B 00 01 02 00 0A 0D 4C",
      "03 10 03 0D 00 09 12 03 F4 03 F4 00 65 00 65 03 F4 03 F4 00 0A 00 65 00 65 36 EE"}},
    {"04", &CGroupTransfer::WriteGroup04, 4,
     {"03 10 04 00 00 06 0C 00 0A 00 0A 00 0A 00 0A 00 0A 00 0A FC D2",
      "03 10 04 0B 00 05 0A 00 0A 00 0A 00 0A 00 0A 00 0A 42 F4"}},
    {"05", &CGroupTransfer::WriteGroup05, 5,
     {"03 10 05 00 00 09 12 00 0A 03 F5 03 F5 03 F5 03 F5 03 F5 03 F5 03 F5 03 F5 A2 3F",
      "03 10 05 11 00 10 20 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 "
      "00 65 00 65 29 53"}},
    {"06", &CGroupTransfer::WriteGroup06, 6,
     {"03 10 06 00 00 08 10 00 0A 03 F4 03 F4 03 F4 03 F4 03 F4 03 F4 03 F4 F1 A2",
      "03 10 06 10 00 08 10 00 65 00 65 00 65 00 65 00 65 00 65 00 65 00 65 DD 6A",
      "03 10 06 20 00 08 10 00 0A 00 0A 00 0A 00 0A 00 0A 00 0A 00 0A 00 0A 3E C4"}},
    {"07", &CGroupTransfer::WriteGroup07, 7,
     {"03 10 07 00 00 0D 1A 00 0A 00 65 00 0A 00 0A 00 0A 00 65 03 F4 00 0A 00 65 00 0A 00 0A 00 65 00 0A 43 9C"}},
    {"08", &CGroupTransfer::WriteGroup08, 8,
     {"03 10 08 00 00 0A 14 00 02 00 0A 00 0A 00 0A 00 65 00 02 00 0A 00 0A 00 0A 00 0A 8C 4F",
      "03 10 08 0A 00 0A 14 00 0A 03 F4 00 0A 00 65 00 65 00 65 00 65 00 65 00 65 00 0A 80 35"}},
    {"09", &CGroupTransfer::WriteGroup09, 9, {"03 10 09 06 00 04 08 00 65 00 0A 00 0A 00 0A 2C B8"}},
    {"10", &CGroupTransfer::WriteGroup10, 10,
     {"03 10 0A 00 00 17 2E 00 0A 00 03 00 65 00 0A 03 F4 03 F4 00 65 03 F4 00 0A 00 0A 00 65 00 0A 00 0A 00 65 "
      "00 0A 00 0A 00 0A 03 F4 00 65 03 F4 00 65 00 0A 00 0A AF 14"}},
    {"11", &CGroupTransfer::WriteGroup11, 11,
     {"03 10 0B 00 00 0C 18 00 0A 00 0A 00 0A 00 0A 00 65 00 65 00 65 00 65 03 F4 03 F4 03 F4 03 F4 4E F0",
      "03 10 0B 0D 00 05 0A 00 0A 00 65 03 F4 00 0A 00 0A BD 17",
      "03 10 0B 15 00 01 02 00 0A 87 32"}},
    {"12", &CGroupTransfer::WriteGroup12, 12, {"03 10 0C 00 00 05 0A 00 08 00 0A 00 0A 00 0A 00 0A 59 59"}},
    {"13Part1", &CGroupTransfer::WriteGroup13Part1, 13, {"03 10 0D 05 00 02 04 00 0A 00 0A C0 BD"}},
    {"13", &CGroupTransfer::WriteGroup13, 13,
     {"03 10 0D 03 00 04 08 00 0A 00 0A 00 0A 00 0A B1 36", "03 10 0D 08 00 01 02 00 0A E2 BF"}},
    {"F", &CGroupTransfer::WriteGroupF, kSimpleGroup,
     {"03 10 0E 01 00 0F 1E 00 0A 00 0A 00 0A 00 0A 03 F4 03 F4 00 65 00 65 00 0A 00 65 00 65 00 0A 00 0A 00 0A "
      "00 0A 53 2F",
      "03 10 0E 10 00 0E 1C 03 F4 03 F4 03 F4 00 0A 00 65 00 0A 00 0A 03 F4 00 0A 00 65 00 0A 00 02 00 0A 00 0A "
      "E7 87",
      "03 10 0E 20 00 02 04 00 0A 00 0A 16 6A"}},
};

class GroupWritersTest : public TransferTest {
protected:
    // Takes the writer as a member pointer, so that a table row can name it and a loop can call
    // it.
    bool Write(Writer writer, const GroupValues& values, int station)
    {
        return (m_transfer.*writer)(values, station);
    }
};

// Goes through all rows on one simulator, so registers written by one row are still there for the
// next. Success must leave the earlier error text and open no message box.
TEST_F(GroupWritersTest, EveryBlockRequestOfEveryWriter)
{
    // WriteGroup02 sends 02-00 only if it is below the 02-01 held by the drive. The new value is
    // 101, which a register holding 0 would refuse and 500 lets through.
    m_sim.SetRegister(3, 0x0201, 500);
    Frame().m_lastError = QStringLiteral("earlier");
    for (const WriterCase& c : kWriters) {
        EXPECT_TRUE(Write(c.writer, AllTexts(c.group), 3)) << c.name << ' ' << Frame().m_lastError.toStdString();
        EXPECT_EQ(TakeRequests(), c.requests) << "writer " << c.name;
    }
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("earlier"));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

// These parameters are entered in the form they are shown in, so the writer must undo the base of
// the display. Digits that look alike give different registers depending on the parameter.
TEST_F(GroupWritersTest, SpecialFormsAreWrittenBack)
{
    GroupValues values = AllTexts(8);
    values[0] = QStringLiteral("10011");
    ASSERT_TRUE(Write(&CGroupTransfer::WriteGroup08, values, 1));
    EXPECT_EQ(m_sim.Register(1, 0x0800), 0x0013);
    values = AllTexts(12);
    values[0] = QStringLiteral("01234");
    ASSERT_TRUE(Write(&CGroupTransfer::WriteGroup12, values, 1));
    // The text is octal: 512 + 128 + 24 + 4 = 668, which is 0x029C.
    EXPECT_EQ(m_sim.Register(1, 0x0C00), 0x029C);
    values = AllTexts(13);
    values[8] = QStringLiteral("1360");
    ASSERT_TRUE(Write(&CGroupTransfer::WriteGroup13, values, 1));
    // 13-08 is plain decimal, since 1360 is 0x0550.
    EXPECT_EQ(m_sim.Register(1, 0x0D08), 0x0550);
    values = AllTexts(3);
    values[9] = QStringLiteral("10110");
    ASSERT_TRUE(Write(&CGroupTransfer::WriteGroup03, values, 1));
    // 10110 in binary is 16 + 4 + 2 = 22.
    EXPECT_EQ(m_sim.Register(1, 0x0309), 22);
}

TEST_F(GroupWritersTest, BlockFailureTexts)
{
    struct Case {
        Writer writer;
        int group;
        int station;
        std::uint16_t reg;
        SimFault fault;
        const char* text;
        int requests;   // sent, the failed one included
    };
    // A fault is tied to the first register of a block, so the request count tells which block
    // failed: 0x030D starts the fourth block of group 3, and three blocks go out before it. A
    // reply cut short ends as a time-out. WriteGroup13Part1 reports plain group 13, and the simple
    // group is named F.
    const Case cases[] = {
        {&CGroupTransfer::WriteGroup08, 8, 3, 0x0800, SimFault::Silent(), "Station Num 3:write parameter group 8 TimeOut!", 1},
        {&CGroupTransfer::WriteGroup11, 11, 4, 0x0B0D, SimFault::Silent(), "Station Num 4:write parameter group 11 TimeOut!", 2},
        {&CGroupTransfer::WriteGroupF, kSimpleGroup, 2, 0x0E01, SimFault::Code(0x52),
         "Station Num 2:write parameter group F Address Error ", 1},
        {&CGroupTransfer::WriteGroupF, kSimpleGroup, 3, 0x0E20, SimFault::Silent(), "Station Num 3:write parameter group F TimeOut!", 3},
        {&CGroupTransfer::WriteGroup03, 3, 1, 0x030D, SimFault::Crc(), "Station Num 1:write parameter group 3 CRC parity error!", 4},
        {&CGroupTransfer::WriteGroup13Part1, 13, 1, 0x0D05, SimFault::Code(0x54),
         "Station Num 1:write parameter group 13 DATA Over Range", 1},
        {&CGroupTransfer::WriteGroup06, 6, 2, 0x0620, SimFault::Code(0x01), "Station Num 2:write parameter group 6 Writing Mode Error ", 3},
        {&CGroupTransfer::WriteGroup05, 5, 1, 0x0511, SimFault::Short(3), "Station Num 1:write parameter group 5 TimeOut!", 2},
    };
    for (const Case& c : cases) {
        m_sim.ClearFaults();
        m_sim.InjectFault(c.station, c.reg, c.fault);
        // Discards what is left from before, so the count below belongs to this row alone.
        TakeRequests();
        EXPECT_FALSE(Write(c.writer, AllTexts(c.group), c.station));
        EXPECT_EQ(Frame().m_lastError, QString::fromLatin1(c.text));
        EXPECT_EQ(TakeRequests().size(), c.requests) << c.text;
    }
}

// A time-out on the second block of group 11 leaves the first written and the rest unsent.
TEST_F(GroupWritersTest, EarlierBlocksStayWritten)
{
    m_sim.InjectFault(4, 0x0B0D, SimFault::Silent());
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup11, AllTexts(11), 4));
    EXPECT_EQ(m_sim.Register(4, 0x0B00), 10);
    // 0x0B0B is the last of the twelve registers in the first block, which shows that the block
    // arrived whole. The simulator stores nothing from a request it leaves unanswered, so 0x0B0D
    // stays 0, and 0x0B15 belongs to the third block, which is never sent.
    EXPECT_EQ(m_sim.Register(4, 0x0B0B), 1012);
    EXPECT_EQ(m_sim.Register(4, 0x0B0D), 0);
    EXPECT_EQ(m_sim.Register(4, 0x0B15), 0);
}

TEST_F(GroupWritersTest, ReplyOfAnotherStationCountsAsWritten)
{
    m_sim.InjectFault(1, 0x0906, SimFault::AsStation(7));
    EXPECT_TRUE(Write(&CGroupTransfer::WriteGroup09, AllTexts(9), 1));
}

// Two pairs must differ, 00-02 from 00-03 and 00-05 from 00-06. Both checks come before the first
// request, so a refusal leaves the drive untouched. The two messages differ slightly in wording
// and are compared exactly.
TEST_F(GroupWritersTest, Group00Checks)
{
    GroupValues values = AllTexts(0);
    values[3] = values[2];
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup00, values, 1));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("The value of parameter 00-02 and 00-03 can't be the same!"));
    values = AllTexts(0);
    values[6] = values[5];
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup00, values, 1));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("The value of parameter 00-05 and 00-06 can't be same!"));
    EXPECT_TRUE(TakeRequests().isEmpty());

    values = AllTexts(0);
    values[2] = QStringLiteral("1");
    // The check compares the texts, not the numbers: "1" and "01" pass and both registers end up
    // holding 1.
    values[3] = QStringLiteral("01");
    EXPECT_TRUE(Write(&CGroupTransfer::WriteGroup00, values, 1));
    EXPECT_EQ(m_sim.Register(1, 0x0002), 1);
    EXPECT_EQ(m_sim.Register(1, 0x0003), 1);
    EXPECT_EQ(Frame().m_runSource, 1);
    // One read of 00-02 and two write blocks.
    EXPECT_EQ(TakeRequests().size(), 3);

    // The first request of the writer is the read of 00-02. When it fails nothing is written, and
    // the text goes both to the frame and to a message box; the failed reads in groups 01 and 02
    // open none.
    m_sim.InjectFault(1, 0x0002, SimFault::Silent(1));
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup00, AllTexts(0), 1));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("Communication error!"));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Communication error!")});
    EXPECT_EQ(TakeRequests().size(), 1);
}

// m_runSource takes the drive's 00-02 from the read at the start, then the new value once the
// first block is written. A failure in the second block no longer changes it: the drive held 4, 6
// was written, and 6 stays.
TEST_F(GroupWritersTest, Group00RunSourceFollowsTheFirstBlock)
{
    m_sim.SetRegister(2, 0x0002, 4);
    m_sim.InjectFault(2, 0x0009, SimFault::Silent());
    GroupValues values = AllTexts(0);
    values[2] = QStringLiteral("6");
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup00, values, 2));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("Station Num 2:write parameter group 0 TimeOut!"));
    EXPECT_EQ(Frame().m_runSource, 6);

    // A first block that fails leaves the drive's own 00-02, read before it.
    m_sim.ClearFaults();
    // The first half left 6 in this register. 5 differs from that and from the 1 in AllTexts, so
    // the result can only come from the read.
    m_sim.SetRegister(2, 0x0002, 5);
    m_sim.InjectFault(2, 0x0000, SimFault::Silent());
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup00, AllTexts(0), 2));
    EXPECT_EQ(Frame().m_runSource, 5);
}

// 01-00 = 7: the chain values are written one by one, each after reading its neighbours in the
// drive; a neighbour written before is read back with its new value.
class Group01ChainTest : public GroupWritersTest {
protected:
    // The values form two interleaved chains that must not rise: 01-04, 01-06, 01-08 in hundredths
    // and 01-05, 01-07, 01-09 in tenths. "50.00" becomes 5000 and "50.0" becomes 500. "7.0" counts
    // as 7 and so selects the step by step path.
    Group01ChainTest()
    {
        m_values = AllTexts(1);
        m_values[0] = QStringLiteral("7.0");
        const char* chain[] = {"50.00", "50.0", "30.00", "30.0", "10.00", "10.0"};
        for (int i = 0; i < 6; ++i)
            m_values[size_t(4 + i)] = QString::fromLatin1(chain[i]);
    }

    // Function and first register of every request since the last call ("10 01 04").
    QStringList Shape()
    {
        QStringList shape;
        for (const QString& request : TakeRequests())
            shape << request.mid(3, 8);
        return shape;
    }

    GroupValues m_values;
};

TEST_F(Group01ChainTest, ReadsTheDriveInOrder)
{
    // 01-04 is checked against the 01-06 still in the drive, as the new 01-06 is written later.
    // Equal values pass, so this is the highest old value that lets the first chain step through.
    m_sim.SetRegister(3, 0x0106, 5000);   // equal to the new 01-04: allowed
    ASSERT_TRUE(Write(&CGroupTransfer::WriteGroup01, m_values, 3)) << Frame().m_lastError.toStdString();
    // Each line is one step: the reads of the neighbours, then the write. 01-06 needs both 01-04,
    // already new, and 01-08, still old. The ends of a chain have one neighbour and read once.
    const QStringList expected{"10 01 00", "10 01 02",
                               "03 01 06", "10 01 04",
                               "03 01 07", "10 01 05",
                               "03 01 04", "03 01 08", "10 01 06",
                               "03 01 05", "03 01 09", "10 01 07",
                               "03 01 06", "10 01 08",
                               "03 01 07", "10 01 09",
                               "10 01 0A"};
    EXPECT_EQ(Shape(), expected);
    const std::uint16_t written[] = {5000, 500, 3000, 300, 1000, 100};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_sim.Register(3, std::uint16_t(0x0104 + i)), written[i]);
}

// Each row breaks one link and expects the writer to stop before that step, with the earlier steps
// already in the drive. "60.00" for 01-06 is 6000, above the 5000 just written to 01-04; "30.01"
// for 01-08 is 3001, above the 3000 in 01-06.
TEST_F(Group01ChainTest, FailedCheckStopsBeforeItsStep)
{
    struct Case {
        int number;
        const char* text;
        const char* message;
        int blocksWritten;   // of steps 1 to 8
    };
    const Case cases[] = {
        {4, "0.00", "when 01-04>=01-06,the parameter can be writed into inverter!", 2},
        {5, "0.0", "when 01-05>=01-07,the parameter can be writed into inverter!", 3},
        {6, "60.00", "when 01-04>=01-06>=01-08,the parameter can be writed into inverter!", 4},
        {7, "0.0", "when 01-05>=01-07>=01-09,the parameter can be writed into inverter!", 5},
        {8, "30.01", "when 01-06>=01-08,the parameter can be writed into inverter!", 6},
        {9, "30.1", "when 01-07>=01-09,the parameter can be writed into inverter!", 7},
    };
    for (const Case& c : cases) {
        // The drive holds 0.01 and 0.1 in the lower ends of the chains, so that 0 is below them.
        for (int n = 4; n <= 9; ++n)
            m_sim.SetRegister(1, std::uint16_t(0x0100 + n), n >= 8 ? 1 : 0);
        GroupValues values = m_values;
        values[size_t(c.number)] = QString::fromLatin1(c.text);
        // Only here does 01-06 need a value above 0, as the new 01-04 is 0 and has to fall below
        // it. In the other rows 0 lets the step for 01-04 pass. The same goes for 01-07 and 01-05
        // below.
        if (c.number == 4)
            m_sim.SetRegister(1, 0x0106, 1);
        if (c.number == 5)
            m_sim.SetRegister(1, 0x0107, 1);
        TakeRequests();
        EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup01, values, 1));
        EXPECT_EQ(Frame().m_lastError, QString::fromLatin1(c.message));
        int writes = 0;
        for (const QString& request : Shape())
            writes += request.startsWith(QStringLiteral("10")) ? 1 : 0;
        EXPECT_EQ(writes, c.blocksWritten) << c.number;
        // 01-10 belongs to the last block, and 101 is what AllTexts would have put there.
        EXPECT_NE(m_sim.Register(1, 0x010A), 101);
    }
}

TEST_F(Group01ChainTest, FailedReadEndsWithCommunicationError)
{
    // The first request for 0x0108 is the read before 01-06 is written, so the writer stops there.
    // The four blocks sent up to then stay written, and the text has no station prefix.
    m_sim.InjectFault(2, 0x0108, SimFault::Silent(1));
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup01, m_values, 2));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("Communication error!"));
    const QStringList expected{"10 01 00", "10 01 02", "03 01 06", "10 01 04", "03 01 07", "10 01 05",
                               "03 01 04", "03 01 08"};
    EXPECT_EQ(Shape(), expected);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

// The chain is used only when the text starts with the number 7: "07x" does, "17" does not.
// Without it two blocks go out and 01-02 to 01-09 are not written; with it there are 17 requests,
// as many as ReadsTheDriveInOrder lists.
TEST_F(GroupWritersTest, Group01WithoutPattern7ReadsNothing)
{
    for (const char* pattern : {"1", "07x", "17", ""}) {
        GroupValues values = AllTexts(1);
        values[0] = QString::fromLatin1(pattern);
        ASSERT_TRUE(Write(&CGroupTransfer::WriteGroup01, values, 1));
        const QStringList requests = TakeRequests();
        // QByteArray compares the characters; comparing the two pointers directly would compare
        // addresses.
        if (QByteArray(pattern) == "07x") {
            EXPECT_EQ(requests.size(), 17);
            continue;
        }
        EXPECT_EQ(requests.size(), 2) << pattern;
    }
}

// The writer checks twice, each time against the drive and not between the two new values: first
// the new 02-00 against the old 02-01, then the new 02-01 against the 02-00 just written. The
// first check refuses equal values, here 500 and 500, after a single read.
TEST_F(GroupWritersTest, Group02Order)
{
    GroupValues values = AllTexts(2);
    values[0] = QStringLiteral("50.0");
    values[1] = QStringLiteral("50.0");
    m_sim.SetRegister(1, 0x0201, 500);
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup02, values, 1));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("The value of 02-00 must be less than the value of 02-01!"));
    EXPECT_EQ(TakeRequests().size(), 1);

    // Step 2 compares with the 02-00 just written; equal passes.
    m_sim.SetRegister(1, 0x0201, 501);
    EXPECT_TRUE(Write(&CGroupTransfer::WriteGroup02, values, 1));
    EXPECT_EQ(m_sim.Register(1, 0x0201), 500);

    // 400 is below the 500 in the drive, so 02-00 is written. The second check then finds 399
    // below 400 and stops, which leaves the new 02-00 beside the old 02-01. Both checks use the
    // same message.
    values[0] = QStringLiteral("40.0");
    values[1] = QStringLiteral("39.9");
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup02, values, 1));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("The value of 02-00 must be less than the value of 02-01!"));
    EXPECT_EQ(m_sim.Register(1, 0x0200), 400);
    EXPECT_EQ(m_sim.Register(1, 0x0201), 500);

    m_sim.InjectFault(1, 0x0201, SimFault::Silent(1));
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup02, values, 1));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("Communication error!"));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

// As in group 00, the texts are compared before anything is sent: "3" twice is refused, while "3"
// and "03" pass and both registers become 3.
TEST_F(GroupWritersTest, Group10Check)
{
    GroupValues values = AllTexts(10);
    values[0] = QStringLiteral("3");
    values[1] = QStringLiteral("3");
    TakeRequests();
    EXPECT_FALSE(Write(&CGroupTransfer::WriteGroup10, values, 1));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("The value of parameter 10-00 and 10-01can't be same!"));
    EXPECT_TRUE(TakeRequests().isEmpty());
    values[1] = QStringLiteral("03");
    EXPECT_TRUE(Write(&CGroupTransfer::WriteGroup10, values, 1));
    EXPECT_EQ(m_sim.Register(1, 0x0A00), 3);
    EXPECT_EQ(m_sim.Register(1, 0x0A01), 3);
}

// The last two arguments are the first number and the count, and their sum may reach 50. 5 + 46
// and 45 + 6 both come to 51 and are refused, as is a count of 0; 5 + 45 passes. A refusal sends
// nothing but leaves a communication error with the usual prefix.
TEST_F(GroupWritersTest, WriteBlockBounds)
{
    RegisterValues registers{};
    registers[45] = 9;
    EXPECT_FALSE(m_transfer.WriteBlock(registers, 1, 1, 5, 46));
    EXPECT_FALSE(m_transfer.WriteBlock(registers, 1, 1, 45, 6));
    EXPECT_FALSE(m_transfer.WriteBlock(registers, 1, 1, 3, 0));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("Station Num 1:write parameter group 1 Communication error!"));
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_TRUE(m_transfer.WriteBlock(registers, 1, 1, 5, 45));
    // The values are indexed by parameter number and not by position in the block: index 45 goes
    // to 0x0100 + 45 = 0x012D, although the block starts at 5.
    EXPECT_EQ(m_sim.Register(1, 0x012D), 9);
}

// The station prefix and the cause follow the loaded language, while the words naming the group
// stay English, so a translated text is mixed.
TEST_F(GroupWritersTest, FailureTextIsInTheLanguageOfTheResourceSet)
{
    ASSERT_TRUE(LoadTestResources(QStringLiteral("zh")));
    RegisterValues registers{};
    m_sim.InjectFault(3, 0x0800, SimFault::Silent());
    EXPECT_FALSE(m_transfer.WriteBlock(registers, 3, 8, 0, 4));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("站号 3:write parameter group 8 通讯超时!"));
    // Puts the default texts back, which the other tests compare against.
    ASSERT_TRUE(LoadTestResources());
}

} // namespace
