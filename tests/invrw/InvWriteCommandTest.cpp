/*
 * Runs the INV > Write command against a simulated drive and compares the ordered requests with
 * fixed lists, because the order of checks, reads and writes is part of the behaviour under test.
 * Summary first shortens the logged frames to text that matches those lists. The cases also follow
 * the change marks: a completed write clears the marks of what was sent, while a refused or failed
 * one leaves them as they were.
 */
#include "ProjectCommandFixture.h"

#include "DriveRegisters.h"
#include "InvWriteCommand.h"

namespace {

// Each request as its function and first register, with the count for reads and writes of
// several registers ("03 0D07 1", "10 0000 8").
QStringList Summary(const QStringList& requests)
{
    QStringList summary;
    for (const QString& request : requests) {
        const QStringList bytes = request.split(QLatin1Char(' '));
        QString line = bytes[1] + QLatin1Char(' ') + bytes[2] + bytes[3];
        // Bytes 4 and 5 hold the count for the other functions but the value for 06, so 06 goes
        // without. Taking the low byte is enough for counts up to 255: a frame starting 01 10 00
        // 00 00 08 becomes "10 0000 8".
        if (bytes[1] != QStringLiteral("06"))
            line += QLatin1Char(' ') + QString::number(bytes[5].toInt(nullptr, 16));
        summary << line;
    }
    return summary;
}

// The reads made before the first write, in order. A refusal in the cases below shows in how many
// of these went out: one for the password, two for the status word, four for the model code.
const QStringList kChecks = {QStringLiteral("03 0D07 1"), QStringLiteral("03 2520 1"), QStringLiteral("03 252F 1"),
                             QStringLiteral("03 0D00 1"), QStringLiteral("03 0D01 1")};

// The requests of the group writers for project values that take no chain of group 01, with
// the writers' own reads of 00-02, 02-01 and 02-00.
const QStringList kGroup00And01 = {
    QStringLiteral("03 0002 1"), QStringLiteral("10 0000 8"), QStringLiteral("10 0009 12"),
    QStringLiteral("10 0100 2"), QStringLiteral("10 010A 9"),
};
// Kept apart because this group is left out when the project's model differs from the drive's.
const QStringList kGroup02 = {
    QStringLiteral("03 0201 1"), QStringLiteral("10 0200 1"), QStringLiteral("03 0200 1"),
    QStringLiteral("10 0201 6"), QStringLiteral("10 020F 1"),
};
const QStringList kGroups03To13 = {
    QStringLiteral("10 0300 4"),  QStringLiteral("10 0306 4"),  QStringLiteral("10 030B 1"),
    QStringLiteral("10 030D 9"),  QStringLiteral("10 0400 6"),  QStringLiteral("10 040B 5"),
    QStringLiteral("10 0500 9"),  QStringLiteral("10 0511 16"), QStringLiteral("10 0600 8"),
    QStringLiteral("10 0610 8"),  QStringLiteral("10 0620 8"),  QStringLiteral("10 0700 13"),
    QStringLiteral("10 0800 10"), QStringLiteral("10 080A 10"), QStringLiteral("10 0906 4"),
    QStringLiteral("10 0A00 23"), QStringLiteral("10 0B00 12"), QStringLiteral("10 0B0D 5"),
    QStringLiteral("10 0B15 1"),  QStringLiteral("10 0C00 5"),  QStringLiteral("10 0D05 2"),
};
// Objects at namespace scope in one file are built from top to bottom, so this has to stay below
// the three lists it joins.
const QStringList kGroupWrites = kGroup00And01 + kGroup02 + kGroups03To13;

class InvWriteTest : public ProjectCommandTest {
protected:
    void SetUp() override
    {
        ProjectCommandTest::SetUp();
        // The drive's own 02-01 lets the project's 02-00 through the group 02 order check.
        m_sim.SetRegister(1, ParamRegister(2, 1), 5000);
    }
};

TEST_F(InvWriteTest, SameModelWritesGroups00To13)
{
    // Of these six marks, 03-00 and 02-01 fall in written blocks and are cleared. A register has
    // the group in its high byte and the number in its low byte, so 10 0906 4 starts at 09-06 and
    // misses 09-00; likewise 10 0D05 2 misses 13-00.
    m_doc->m_changed[3][0] = 1;
    m_doc->m_changed[2][1] = 1;
    m_doc->m_changed[13][0] = 1;
    m_doc->m_changed[9][0] = 1;
    m_doc->m_changed[1][4] = 1;
    m_doc->m_changed[kSimpleGroup][5] = 1;
    m_doc->Entry(4, 1)->setValue = QStringLiteral("3");
    const QString setBefore = Column(&ParamEntry::setValue);

    RunInvWrite(m_frame, m_doc.get(), m_windows);

    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Write successful!")});
    const QStringList requests = Summary(TakeRequests());
    EXPECT_EQ(requests, kChecks + kGroupWrites);
    EXPECT_EQ(m_sim.Register(1, ParamRegister(4, 1)), 3);
    // Marks of what no writer sent stay: 01-04 while 01-00 is not 7, 09-00, 13-00 and F05.
    EXPECT_EQ(Marks(), QStringLiteral("01-04 09-00 13-00 14-05"));
    EXPECT_EQ(Column(&ParamEntry::setValue), setBefore);
    EXPECT_EQ(m_progress.steps, QStringList({QStringLiteral("show Write Inverter function parameter...,"),
                                             QStringLiteral("title"), QStringLiteral("range 0 15"),
                                             QStringLiteral("hide")}));
    // Fourteen groups move the bar to 14, one short of the range's end, as the F group is not
    // written.
    EXPECT_EQ(m_progress.position, 14);
    EXPECT_EQ(m_progress.labels.size(), 14);
    EXPECT_EQ(m_progress.labels.first(), QStringLiteral("00-XX -- Station Num:1"));
    EXPECT_EQ(m_progress.labels.last(), QStringLiteral("13-XX -- Station Num:1"));
    EXPECT_EQ(m_motorReports, 0);
    EXPECT_EQ(m_repaints, 1);
    EXPECT_EQ(m_frame.m_bBusy, 0);
    EXPECT_EQ(m_frame.m_bWriteSameModel, 1);
    EXPECT_FLOAT_EQ(m_doc->m_driveVersion, 1.234f);
}

TEST_F(InvWriteTest, RefusedBeforeAnythingIsWritten)
{
    const struct {
        const char* what;
        std::function<void(DriveSimulator&, CFrameState&)> setUp;
        const char* message;
        int requests;
    } cases[] = {
        {"running", [](DriveSimulator& sim, CFrameState&) { sim.SetRegister(1, REG_STATUS_WORD, 0x0005); },
         "INV is running,please stop it first.", 2},
        {"other model class", [](DriveSimulator&, CFrameState& frame) { frame.m_projectModel = 402; },
         "The inverter's model class does not fit the project's model. Nothing was written.", 4},
        {"password unreadable", [](DriveSimulator& sim, CFrameState&) { sim.InjectFault(1, REG_PASSWORD, SimFault::Silent()); },
         "Read parameter password error!", 1},
        {"status unreadable", [](DriveSimulator& sim, CFrameState&) { sim.InjectFault(1, REG_STATUS_WORD, SimFault::Code(0x52)); },
         "Communication error!", 2},
        // Last: nothing here unlocks the drive again.
        {"locked", [](DriveSimulator& sim, CFrameState&) { sim.SetPassword(1, 77); },
         "The station num 1 has exist password, can't write parameter value!", 1},
    };
    m_doc->m_changed[3][0] = 1;
    for (const auto& c : cases) {
        // Puts back what the earlier cases changed. The status 0x0004 passes the running check and
        // differs from the refused 0x0005 in the lowest bit alone.
        m_sim.ClearFaults();
        m_sim.SetRegister(1, REG_STATUS_WORD, 0x0004);
        m_frame.m_projectModel = 1205;
        TakeRequests();
        m_messages.Clear();
        c.setUp(m_sim, m_frame);
        RunInvWrite(m_frame, m_doc.get(), m_windows);
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromLatin1(c.message)}) << c.what;
        EXPECT_EQ(TakeRequests().size(), c.requests) << c.what;
        EXPECT_TRUE(m_progress.steps.isEmpty()) << c.what;
        EXPECT_EQ(Marks(), QStringLiteral("03-00")) << c.what;
    }
}

TEST_F(InvWriteTest, SameClassOtherModelLeavesGroup02Out)
{
    // 201 differs from the drive's 1205 but shares its class, so the command asks; 402 in the test
    // above is of another class and is refused outright.
    m_frame.m_projectModel = 201;
    m_doc->m_changed[2][1] = 1;
    m_doc->m_changed[3][0] = 1;
    m_messages.Answer(IDYES);
    RunInvWrite(m_frame, m_doc.get(), m_windows);
    EXPECT_EQ(m_messages.Texts(), QStringList({QStringLiteral("Inverter's type may be not match you select type.Continue ?"),
                                               QStringLiteral("Write successful!")}));
    EXPECT_EQ(m_messages.Messages().front().buttons, MB_YESNO);
    EXPECT_EQ(m_messages.Messages().front().icon, MB_ICONINFORMATION);
    EXPECT_EQ(Summary(TakeRequests()), kChecks + kGroup00And01 + kGroups03To13);
    // The skipped group still gets its label and its progress step, but its mark stays because
    // nothing of it was sent.
    EXPECT_TRUE(m_progress.labels.contains(QStringLiteral("02-XX -- Station Num:1")));
    EXPECT_EQ(m_progress.position, 14);
    EXPECT_EQ(m_motorReports, 1);
    EXPECT_EQ(m_frame.m_bWriteSameModel, 0);
    EXPECT_EQ(Marks(), QStringLiteral("02-01"));

    // No ends the command after the model read; the next Write starts from the same model again.
    m_messages.Clear();
    m_messages.Answer(IDNO);
    RunInvWrite(m_frame, m_doc.get(), m_windows);
    // Password, status word, 252F and model code: the question comes before the software version
    // is read.
    EXPECT_EQ(TakeRequests().size(), 4);
    EXPECT_EQ(m_messages.Texts().size(), 1);
    EXPECT_EQ(m_frame.m_bWriteSameModel, 1);
    EXPECT_EQ(m_motorReports, 1);
}

TEST_F(InvWriteTest, FailureInGroup05KeepsEveryMark)
{
    // One mark lies in a group already sent when the fault strikes, the other in a group not yet
    // reached. Both stay, since marks are cleared only once the whole write has succeeded.
    m_doc->m_changed[3][0] = 1;
    m_doc->m_changed[6][1] = 1;
    m_sim.InjectFault(1, ParamRegister(5, 0), SimFault::Silent());
    RunInvWrite(m_frame, m_doc.get(), m_windows);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Station Num 1:write parameter group 5 TimeOut!")});
    const QStringList requests = Summary(TakeRequests());
    EXPECT_EQ(requests.last(), QStringLiteral("10 0500 9"));
    // Group 04 has gone out in full by then, and no request follows the failed one to undo it, so
    // the drive is left partly written.
    EXPECT_TRUE(requests.contains(QStringLiteral("10 040B 5")));
    EXPECT_EQ(Marks(), QStringLiteral("03-00 06-01"));
    EXPECT_EQ(m_frame.m_bBusy, 0);
    EXPECT_FALSE(m_progress.visible);
    EXPECT_EQ(m_progress.position, 5);
    EXPECT_EQ(m_repaints, 0);
}

TEST_F(InvWriteTest, CancelledStationChoiceSendsNothing)
{
    m_station = -1;
    RunInvWrite(m_frame, m_doc.get(), m_windows);
    RunInvWrite(m_frame, nullptr, m_windows);
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

} // namespace
