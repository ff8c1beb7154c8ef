/*
 * Runs the parameter group readers against a simulated drive and checks the request frames, the
 * display texts made from the registers and what survives a failed block. A test puts values or
 * faults into the simulator, calls a reader, then compares the readValue texts and the frames from
 * TakeRequests, which holds those sent since its last call. The tables kReadRequests and kForms
 * carry the expected frames and display forms, one row per group. ReadGroup fills a list the test
 * passes in, while the readers under CurrentDocReadTest store into the document that g_pCurrentDoc
 * points to.
 */
#include "TransferFixture.h"

#include "M380Doc.h"
#include "ModbusFrames.h"
#include "TransferProgress.h"

namespace {

QString Code(int group, int number)
{
    // Group 14 is the simple group and takes the F form: its number 5 gives "F05", while number 5
    // of group 3 gives "03-05". The result is used in failure output only.
    return group == kSimpleGroup ? QString::asprintf("F%02d", number) : QString::asprintf("%02d-%02d", group, number);
}

// The request of every block of every group, for station 3, in request order.
const std::vector<std::pair<int, QStringList>> kReadRequests = {
    {0, {"03 03 00 00 00 15 85 E7"}},
    {1, {"03 03 01 00 00 13 04 19"}},
    {2, {"03 03 02 00 00 07 04 52", "03 03 02 0F 00 01 B4 53"}},
    {3, {"03 03 03 00 00 04 45 AF", "03 03 03 06 00 04 A5 AE", "03 03 03 0B 00 01 F4 6E", "03 03 03 0D 00 09 15 A9"}},
    {4, {"03 03 04 00 00 06 C5 1A", "03 03 04 0B 00 05 F4 D9"}},
    {5, {"03 03 05 00 00 09 84 E2", "03 03 05 11 00 10 15 2D"}},
    {6, {"03 03 06 00 00 08 45 66", "03 03 06 10 00 08 44 A3", "03 03 06 20 00 08 44 AC"}},
    {7, {"03 03 07 00 00 0D 84 99"}},
    {8, {"03 03 08 00 00 14 46 47"}},
    {9, {"03 03 09 00 00 0B 06 73"}},
    {10, {"03 03 0A 00 00 17 07 FE"}},
    {11, {"03 03 0B 00 00 0C 46 09", "03 03 0B 0D 00 05 17 CC", "03 03 0B 15 00 01 96 08"}},
    {12, {"03 03 0C 00 00 08 46 BE"}},
    {13, {"03 03 0D 00 00 09 86 82"}},
    {14, {"03 03 0E 01 00 0F 57 04", "03 03 0E 10 00 12 C7 08"}},
};

// The display form of every parameter the reads cover, by group: form letter, then the numbers
// ("1" one decimal, "2" two, "3" three, "b" binary, "o" octal, "-" dashes, "m" model name,
// "5" "%05d", "4" "%04d", "d" "%d").
const std::vector<std::pair<int, QString>> kForms = {
    {0, "1:14-17,19,20 2:8,11-13,18 d:0-7,9,10"},
    {1, "1:1,3,5,7,9,10,12,15,16 2:2,4,6,8,11,18 d:0,13,14,17"},
    {2, "1:0-2,4-6 d:3,15"},
    {3, "1:15,16,20,21 2:6,13,14,17,18 b:9 d:0-3,7,8,11,19"},
    {4, "d:0-5,11-15"},
    {5, "1:17-32 2:1-8 d:0"},
    {6, "1:16-23 2:1-7 d:0,32-39"},
    {7, "1:1,5,8,11 2:6 d:0,2-4,7,9,10,12"},
    {8, "1:4,13-18 2:11 b:0,5 d:1-3,6-10,12,19"},
    {9, "1:6 d:0-5,7-10"},
    {10, "1:2,6,10,13,18,20 2:4,5,7,17,19 d:0,1,3,8,9,11,12,14-16,21,22"},
    {11, "1:4-7,14 2:8-11,15 d:0-3,13,16,17,21"},
    {12, "1:6 o:0 -:5 d:1-4,7"},
    {13, "3:1 m:0 5:7 4:8 d:2-6"},
    {14, "1:7,8,10,11,20,25 2:5,6,16-18,23 3:30 b:27 4:32 d:1-4,9,12-15,19,21,22,24,26,28,29,31,33"},
};

// Form letter of every covered parameter of a group, by number.
std::map<int, QChar> FormsOf(const QString& spec)
{
    std::map<int, QChar> forms;
    for (const QString& part : spec.split(QLatin1Char(' '))) {
        // The letter and its colon are cut off before the ranges are split on "-", so the part
        // "-:5" of group 12 gives the form "-" to number 5 and is not taken for a range.
        const QChar form = part[0];
        for (const QString& range : part.mid(2).split(QLatin1Char(','))) {
            // "14-17" gives the ends 14 and 17, and a lone "19" gives a list of one whose first
            // and last are the same, so the loop below runs once for it.
            const QStringList ends = range.split(QLatin1Char('-'));
            for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n)
                forms[n] = form;
        }
    }
    return forms;
}

// What a register holding 1234 shows in each form (13-00 holds the model code instead).
QString TextOf1234(QChar form)
{
    // 1234 is 10011010010 in binary, and the form "b" shows the low five bits, 10010. In octal it
    // is 2322, padded to five digits. The dashes stand whatever the register holds.
    switch (form.toLatin1()) {
    case '1': return QStringLiteral("123.4");
    case '2': return QStringLiteral("12.34");
    case '3': return QStringLiteral("1.234");
    case 'b': return QStringLiteral("10010");
    case 'o': return QStringLiteral("02322");
    case '-': return QStringLiteral("-----");
    case 'm': return QStringLiteral("K740-2P5-Hxx");
    case '5': return QStringLiteral("01234");
    // Covers the forms "4" and "d" together, because 1234 already fills four digits. The padding
    // of "4" shows only with a smaller value, such as the 150 that SpecialRegisterValues expects
    // as "0150".
    default: return QStringLiteral("1234");
    }
}

// Fills numbers 0 to 49 of every group, so registers between the blocks hold the value too. 13-00
// and 13-01 keep what the simulator gave them, because the tests expect a model name from the
// first and 1.234 from the second whatever value is passed here. The register address is group *
// 256 + number, so 03-09 is 0x0309.
void PresetAll(DriveSimulator& sim, int station, std::uint16_t value)
{
    for (int group = 0; group <= kSimpleGroup; ++group)
        for (int number = 0; number < 50; ++number)
            if (!(group == 13 && number <= 1))
                sim.SetRegister(station, std::uint16_t(group * 256 + number), value);
}

class GroupReadersTest : public TransferTest {};

// Compares whole frames, so the station, function 03, first register, register count and the CRC
// at the end must all match. For group 2 the counts 0007 and 0001 cover 02-00 to 02-06 and 02-15,
// and nothing is asked for in between.
TEST_F(GroupReadersTest, EveryBlockRequestOfEveryGroup)
{
    int requests = 0;
    for (const auto& [group, expected] : kReadRequests) {
        std::vector<ParamGroup> groups = OldGroups();
        QString error;
        ASSERT_TRUE(m_transfer.ReadGroup(group, 3, &groups, error)) << group;
        EXPECT_EQ(TakeRequests(), expected) << "group " << group;
        requests += int(expected.size());
    }
    // The sum over the table rows. It fails when a row or a frame is dropped from kReadRequests,
    // which the loop alone would not notice.
    EXPECT_EQ(requests, 26);
}

// Checks both sides of the coverage: a number listed in kForms must show the text of its form, and
// each other number below 50 must still show the "old" it started with, although its register
// holds 1234 as well.
TEST_F(GroupReadersTest, PresetDriveGivesTheReadTextsOfEveryForm)
{
    PresetAll(m_sim, 2, 1234);
    std::vector<ParamGroup> groups = OldGroups();
    int covered = 0;
    for (const auto& [group, spec] : kForms) {
        QString error;
        ASSERT_TRUE(m_transfer.ReadGroup(group, 2, &groups, error)) << group << error.toStdString();
        const std::map<int, QChar> forms = FormsOf(spec);
        covered += int(forms.size());
        for (int n = 0; n < 50; ++n) {
            const auto form = forms.find(n);
            const QString expected = form == forms.end() ? QStringLiteral("old") : TextOf1234(form->second);
            EXPECT_EQ(groups[size_t(group)].entries[size_t(n)].readValue, expected) << Code(group, n).toStdString();
        }
    }
    // Equals the sum of the register counts in kReadRequests, so the two tables have to be changed
    // together. Group 2, for example, adds 7 + 1 = 8 here and lists the numbers 0-2, 4-6, 3 and
    // 15.
    EXPECT_EQ(covered, 261);
}

TEST_F(GroupReadersTest, SpecialRegisterValues)
{
    struct Case {
        std::uint16_t reg;
        std::uint16_t value;
        int group;
        int number;
        const char* text;
    };
    // Edge values for the forms. 0x0025 is 100101 and loses its sixth bit, giving "00101"; 83 is
    // octal 123; 0x8000 is octal 100000, of which the last five digits remain. 0xFFFF has to come
    // out as 65535 scaled, not as a negative number. In each row reg must equal group * 256 +
    // number.
    const Case cases[] = {
        {0x0309, 0x0013, 3, 9, "10011"}, {0x0309, 0x0025, 3, 9, "00101"}, {0x0C00, 83, 12, 0, "00123"},
        {0x0C00, 0x8000, 12, 0, "00000"}, {0x0C05, 77, 12, 5, "-----"},   {0x0E20, 150, 14, 32, "0150"},
        {0x0014, 0xFFFF, 0, 20, "6553.5"}, {0x0012, 0xFFFF, 0, 18, "655.35"}, {0x0E1E, 0xFFFF, 14, 30, "65.535"},
        {0x0000, 0xFFFF, 0, 0, "65535"},  {0x0D07, 7, 13, 7, "00007"},    {0x0D08, 0xFFFF, 13, 8, "65535"},
    };
    for (const Case& c : cases) {
        m_sim.SetRegister(1, c.reg, c.value);
        std::vector<ParamGroup> groups = OldGroups();
        QString error;
        ASSERT_TRUE(m_transfer.ReadGroup(c.group, 1, &groups, error));
        EXPECT_EQ(groups[size_t(c.group)].entries[size_t(c.number)].readValue, QString::fromLatin1(c.text))
            << Code(c.group, c.number).toStdString() << " = " << c.value;
    }
}

// A model code without a name is not a read failure: the call succeeds, the name is empty and
// 13-01 from the same block is still stored.
TEST_F(GroupReadersTest, UnknownModelCodeReadsAsEmptyName)
{
    DriveSimulator sim({1}, 1206);
    SimPtyServer pty(sim);
    ASSERT_TRUE(pty.Open());
    ASSERT_TRUE(pty.Start());
    // The frame's link is replaced by one to the local simulator, so the requests below no longer
    // reach m_sim. InitComm reports failure with 0.
    Frame().DeleteLink();
    ASSERT_NE(Frame().MakeLink()->InitComm(QString::fromStdString(pty.DevicePath()), 115200, 8, 0, 1.0f, 2048, 2048), 0);
    std::vector<ParamGroup> groups = OldGroups();
    QString error;
    EXPECT_TRUE(m_transfer.ReadGroup(13, 1, &groups, error));
    EXPECT_EQ(groups[13].entries[0].readValue, QString());
    EXPECT_EQ(groups[13].entries[1].readValue, QStringLiteral("1.000"));
    // Closes the link while the local pty and simulator still exist; both are destroyed when the
    // test returns.
    Frame().DeleteLink();
}

// Group 3 is read in four blocks, starting at 0, 6, 11 and 13. The third gets no answer, so the
// first two are stored, the third and fourth are not, and the fourth is never requested.
TEST_F(GroupReadersTest, TimeOutInTheMiddleOfAGroupKeepsTheEarlierBlocks)
{
    PresetAll(m_sim, 3, 7);
    m_sim.InjectFault(3, 0x030B, SimFault::Silent());
    std::vector<ParamGroup> groups = OldGroups();
    // A text that must be replaced, which shows that the failing call sets the error itself.
    QString error = QStringLiteral("untouched");
    EXPECT_FALSE(m_transfer.ReadGroup(3, 3, &groups, error));
    EXPECT_EQ(error, QStringLiteral("TimeOut!"));
    const std::vector<ParamEntry>& entries = groups[3].entries;
    for (int n : {0, 1, 2, 3, 7, 8})
        EXPECT_EQ(entries[size_t(n)].readValue, QStringLiteral("7")) << n;
    EXPECT_EQ(entries[6].readValue, QStringLiteral("0.07"));
    // 7 is 111 in binary, padded to five digits.
    EXPECT_EQ(entries[9].readValue, QStringLiteral("00111"));
    for (int n : {11, 13, 14, 15, 16, 17, 18, 19, 20, 21})
        EXPECT_EQ(entries[size_t(n)].readValue, QStringLiteral("old")) << n;
    const QStringList requests = TakeRequests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests[2].startsWith(QStringLiteral("03 03 03 0B")));
}

TEST_F(GroupReadersTest, LateReplyOfAFailedBlockIsNeverStoredAsTheNextGroup)
{
    PresetAll(m_sim, 1, 7);
    // The first blocks of groups 05 and 13 have the same length. The drive answers the group 05
    // request late and drops the group 13 request that follows.
    const quint32 window = Frame().Link()->ReplyTimeoutMs(kReadRequestLength, ReadReplyLength(9));
    // The answer to group 05 comes after one and a half reply windows. That read has given up
    // after one window, so the answer arrives while the group 13 read is waiting. A Modbus read
    // reply names no register, and both blocks have nine, so nothing in the frame itself would
    // tell the two apart.
    m_sim.InjectFault(1, 0x0500, SimFault::Late(int(window + window / 2), 1));
    m_sim.InjectFault(1, 0x0D00, SimFault::Silent(1));
    std::vector<ParamGroup> groups = OldGroups();
    QString error;
    EXPECT_FALSE(m_transfer.ReadGroup(5, 1, &groups, error));
    EXPECT_EQ(error, QStringLiteral("TimeOut!"));
    // Emptied so that the same text after the next read can only come from that read.
    error.clear();
    EXPECT_FALSE(m_transfer.ReadGroup(13, 1, &groups, error));
    EXPECT_EQ(error, QStringLiteral("TimeOut!"));
    for (const ParamEntry& entry : groups[13].entries)
        EXPECT_EQ(entry.readValue, QStringLiteral("old"));
    // The fault on group 13 was set for one request, so this read is answered. 13-01 shows the
    // simulator's own 1234; a stray group 05 reply full of sevens would show 0.007.
    EXPECT_TRUE(m_transfer.ReadGroup(13, 1, &groups, error));
    EXPECT_EQ(groups[13].entries[1].readValue, QStringLiteral("1.234"));
}

// ReadGroup hands back the cause alone, without the station and group prefix the writers add. The
// trailing blanks in some texts are part of the comparison.
TEST_F(GroupReadersTest, FailureTextsAreTheBareLinkAndExceptionTexts)
{
    struct Case {
        SimFault fault;
        const char* text;
    };
    const Case cases[] = {
        {SimFault::Code(0x52), "Address Error "},      {SimFault::Code(0x02), "Writing Mode Error "},
        {SimFault::Code(0x51), "Function Code Error "}, {SimFault::Code(0x53), "Data Amount Error"},
        {SimFault::Code(0x54), "DATA Over Range"},      {SimFault::Crc(), "CRC parity error!"},
        {SimFault::Silent(), "TimeOut!"},
    };
    for (const Case& c : cases) {
        m_sim.ClearFaults();
        // 0x0B0D starts the second block of group 11. Entry 0 therefore holds the 0 read by the
        // first block and entry 13 keeps "old", whichever way the second one fails.
        m_sim.InjectFault(1, 0x0B0D, c.fault);
        std::vector<ParamGroup> groups = OldGroups();
        QString error;
        EXPECT_FALSE(m_transfer.ReadGroup(11, 1, &groups, error));
        EXPECT_EQ(error, QString::fromLatin1(c.text));
        EXPECT_EQ(groups[11].entries[0].readValue, QStringLiteral("0"));
        EXPECT_EQ(groups[11].entries[13].readValue, QStringLiteral("old"));
    }
}

// The first block of this group starts at register 0x0E01, so entry 0 has no register behind it.
// The second block covers 16 to 33, which makes 34 the first entry left alone at the upper end.
TEST_F(GroupReadersTest, SimpleGroupLeavesEntryZeroAlone)
{
    PresetAll(m_sim, 1, 3);
    std::vector<ParamGroup> groups = OldGroups();
    QString error;
    ASSERT_TRUE(m_transfer.ReadGroup(kSimpleGroup, 1, &groups, error));
    EXPECT_EQ(groups[kSimpleGroup].entries[0].readValue, QStringLiteral("old"));
    EXPECT_EQ(groups[kSimpleGroup].entries[1].readValue, QStringLiteral("3"));
    EXPECT_EQ(groups[kSimpleGroup].entries[33].readValue, QStringLiteral("3"));
    EXPECT_EQ(groups[kSimpleGroup].entries[34].readValue, QStringLiteral("old"));
}

// A definition file may end a group below the last register of its blocks, or lack groups: the
// values without an entry are dropped and the others stored.
TEST_F(GroupReadersTest, ShortDocumentTakesWhatFits)
{
    // Six groups, 0 to 5, with 20 entries in the last. The second block of group 5 covers 17 to
    // 32: 17, 18 and 19 are stored and 20 to 32 dropped. Group 12 does not exist in the list, and
    // reading it must neither fail nor make the list grow.
    std::vector<ParamGroup> groups(6);
    groups[5].entries.resize(20);
    QString error;
    EXPECT_TRUE(m_transfer.ReadGroup(5, 1, &groups, error));
    EXPECT_EQ(groups[5].entries[19].readValue, QStringLiteral("0.0"));
    EXPECT_TRUE(m_transfer.ReadGroup(12, 1, &groups, error));
    EXPECT_EQ(groups.size(), 6u);
}

// The readers named by group number store into the current document and leave their failure
// text in the frame; success leaves an earlier text there.
class CurrentDocReadTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        m_doc = std::make_unique<CM380Doc>();
        ASSERT_EQ(m_doc->m_groups.size(), size_t(kGroupCount));
        // A plain pointer to the document owned by m_doc, set only once the group count is known
        // to be right. With GoogleTest, a failed assertion in SetUp also keeps the test body from
        // running.
        g_pCurrentDoc = m_doc.get();
    }
    void TearDown() override
    {
        m_doc.reset();
        TransferTest::TearDown();
    }
    std::unique_ptr<CM380Doc> m_doc;
};

TEST_F(CurrentDocReadTest, NamedReadersFillTheCurrentDocument)
{
    using Reader = bool (CGroupTransfer::*)(int);
    // Ordered by group number, because the loop uses the position as the group index into
    // kReadRequests, kForms and the document. ReadGroupF is last, at 14.
    const Reader readers[] = {&CGroupTransfer::ReadGroup00, &CGroupTransfer::ReadGroup01, &CGroupTransfer::ReadGroup02,
                              &CGroupTransfer::ReadGroup03, &CGroupTransfer::ReadGroup04, &CGroupTransfer::ReadGroup05,
                              &CGroupTransfer::ReadGroup06, &CGroupTransfer::ReadGroup07, &CGroupTransfer::ReadGroup08,
                              &CGroupTransfer::ReadGroup09, &CGroupTransfer::ReadGroup10, &CGroupTransfer::ReadGroup11,
                              &CGroupTransfer::ReadGroup12, &CGroupTransfer::ReadGroup13, &CGroupTransfer::ReadGroupF};
    PresetAll(m_sim, 4, 1234);
    Frame().m_lastError = QStringLiteral("earlier");
    for (int group = 0; group < kGroupCount; ++group) {
        ASSERT_TRUE((m_transfer.*readers[group])(4));
        EXPECT_EQ(TakeRequests().size(), int(kReadRequests[size_t(group)].second.size()));
        for (const auto& [number, form] : FormsOf(kForms[size_t(group)].second))
            EXPECT_EQ(m_doc->m_groups[size_t(group)].entries[size_t(number)].readValue, TextOf1234(form))
                << Code(group, number).toStdString();
    }
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("earlier"));
    // F00 has no register and stays as the new document made it, empty here because nothing has
    // put "old" into it.
    EXPECT_EQ(m_doc->m_groups[kSimpleGroup].entries[0].readValue, QString());

    // An exception reply to a named reader puts the bare text into the frame and opens no message
    // box.
    m_sim.InjectFault(4, 0x0700, SimFault::Code(0x52));
    EXPECT_FALSE(m_transfer.ReadGroup07(4));
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("Address Error "));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

// Records what the transfers do to the progress window.
class ProgressLog : public ITransferProgress {
public:
    void SetRange(int low, int high) override { steps << QStringLiteral("range %1-%2").arg(low).arg(high); }
    void SetPosition(int position) override { steps << QStringLiteral("pos %1").arg(position); }
    void SetStepLabel(const QString& text) override { steps << text; }
    void ShowTitle() override { steps << QStringLiteral("title"); }
    void Hide() override { steps << QStringLiteral("hide"); }
    // One list for all calls, so a single comparison checks the order between labels, positions,
    // title and hiding.
    QStringList steps;
};

// The first run covers all 15 groups and must match the step list exactly, which also shows that
// success does not hide the window. The second run fails at group 7 and must end by hiding it.
TEST_F(CurrentDocReadTest, ReadAllGroupsMovesTheProgressAndStopsAtTheFirstFailure)
{
    ProgressLog progress;
    SetTransferProgress(&progress);
    Frame().m_readStation = 2;
    PresetAll(m_sim, 2, 1234);
    ASSERT_TRUE(Frame().ReadAllGroups());
    EXPECT_EQ(TakeRequests().size(), 26);
    QStringList expected{QStringLiteral("range 0-15"), QStringLiteral("pos 0")};
    for (int group = 0; group < kGroupCount; ++group) {
        expected << (group == kSimpleGroup ? QStringLiteral("Fxx --") : QString::asprintf("%02d-XX --", group))
                        + QStringLiteral("Station Num:2");
        if (group == 0)
            expected << QStringLiteral("title");
        // The position moves after a group is finished, so group 14 ends at 15, the top of the
        // range. The title is shown once, after the first label.
        expected << QStringLiteral("pos %1").arg(group + 1);
    }
    EXPECT_EQ(progress.steps, expected);
    EXPECT_EQ(m_doc->m_groups[13].entries[0].readValue, QStringLiteral("K740-2P5-Hxx"));

    progress.steps.clear();
    // Both groups get a new 99 in the drive, but only group 6 is read before the failure. Its
    // entry changes to 99, while 07-00 keeps the 1234 of the first run.
    m_sim.SetRegister(2, 0x0600, 99);
    m_sim.SetRegister(2, 0x0700, 99);
    m_sim.InjectFault(2, 0x0700, SimFault::Silent());
    EXPECT_FALSE(Frame().ReadAllGroups());
    EXPECT_EQ(Frame().m_lastError, QStringLiteral("TimeOut!"));
    const QStringList end{QStringLiteral("pos 7"), QStringLiteral("07-XX --Station Num:2"), QStringLiteral("hide")};
    EXPECT_EQ(progress.steps.mid(progress.steps.size() - 3), end);
    EXPECT_EQ(m_doc->m_groups[6].entries[0].readValue, QStringLiteral("99"));
    EXPECT_EQ(m_doc->m_groups[7].entries[0].readValue, QStringLiteral("1234"));
    // Detaches the log before it goes out of scope, as the transfers were given its address.
    SetTransferProgress(nullptr);
}

} // namespace
