/*
 * Runs the INV > Read command against a simulated drive and checks what it leaves behind: the
 * project document, the frame's state, the message texts, the progress calls and the requests the
 * drive logged. A case first plants register values, faults or scripted answers, then calls
 * RunInvRead and compares. Logged requests, messages and refreshed groups pile up over the runs of
 * one case, so cases with several runs take or clear what they compare. The failure cases compare
 * whole columns taken before the run, because a read that stops must leave the project unchanged.
 */
#include "ProjectCommandFixture.h"

#include "DriveRegisters.h"
#include "InvReadCommand.h"

#include <QTemporaryDir>

namespace {

using InvReadTest = ProjectCommandTest;

TEST_F(InvReadTest, WholeDriveBecomesTheProject)
{
    // Raw register numbers become the texts expected below through each parameter's own format:
    // 505 with one decimal is 50.5, 0x13 is shown as the binary digits 10011, and 150 is padded to
    // 0150.
    m_sim.SetRegister(1, ParamRegister(1, 1), 505);
    m_sim.SetRegister(1, ParamRegister(3, 9), 0x13);
    m_sim.SetRegister(1, SimpleParamRegister(32), 150);
    // A planted mark and, on the next line, a stale station number: both must be gone afterwards,
    // which shows that a successful read clears the marks and stores the station of this run.
    m_doc->m_changed[3][0] = 1;
    m_frame.m_readStation = 3;

    RunInvRead(m_frame, m_doc.get(), m_windows);

    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Read sucessful !")});
    EXPECT_EQ(Column(&ParamEntry::setValue), Column(&ParamEntry::readValue));
    EXPECT_EQ(Marks(), QString());
    EXPECT_EQ(m_doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));
    EXPECT_EQ(m_doc->Entry(3, 9)->setValue, QStringLiteral("10011"));
    EXPECT_EQ(m_doc->Entry(kSimpleGroup, 32)->setValue, QStringLiteral("0150"));
    EXPECT_EQ(m_doc->Entry(13, 0)->setValue, QStringLiteral("K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.m_readStation, 1);
    EXPECT_EQ(m_frame.m_bReading, 0);
    EXPECT_FLOAT_EQ(m_doc->m_driveVersion, 1.234f);
    EXPECT_EQ(m_frame.m_projectModel, 1205);
    EXPECT_EQ(m_frame.m_projectModelName, QStringLiteral("K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.m_linkModelName, QStringLiteral("K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.PaneText(3), QStringLiteral("Model:K740-2P5-Hxx"));
    EXPECT_EQ(m_frame.PaneText(1), QStringLiteral("Version:1.234"));

    // Three probes, then the 26 blocks of groups 00 to 13 and F.
    const QStringList requests = TakeRequests();
    ASSERT_EQ(requests.size(), 3 + 26);
    // The bytes are station, function 03, register and count, so this asks station 1 for one
    // register at 252F. Comparing only the start leaves out the CRC that follows.
    EXPECT_TRUE(requests[0].startsWith(QStringLiteral("01 03 25 2F 00 01")));
    EXPECT_TRUE(requests[1].startsWith(QStringLiteral("01 03 0D 00 00 01")));
    EXPECT_TRUE(requests[2].startsWith(QStringLiteral("01 03 0D 01 00 01")));
    // Counts are hexadecimal: 00 15 asks for 21 registers from 0000, and 00 12 in the last request
    // asks for 18 from 0E10.
    EXPECT_TRUE(requests[3].startsWith(QStringLiteral("01 03 00 00 00 15")));
    EXPECT_TRUE(requests.last().startsWith(QStringLiteral("01 03 0E 10 00 12")));

    EXPECT_EQ(m_progress.steps, QStringList({QStringLiteral("show Read Inverter function parameter...,"),
                                             QStringLiteral("range 0 15"), QStringLiteral("title"),
                                             QStringLiteral("hide")}));
    EXPECT_EQ(m_progress.position, 15);
    EXPECT_EQ(m_progress.labels.first(), QStringLiteral("00-XX --Station Num:1"));
    EXPECT_EQ(m_progress.labels.last(), QStringLiteral("Fxx --Station Num:1"));
    EXPECT_EQ(m_refreshed, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(m_repaints, 1);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(InvReadTest, ListOfOneGroupRefreshesThatGroup)
{
    // Group 14 is the F group, which the full refresh in the test above leaves out; when it is the
    // one shown, it must be refreshed all the same.
    for (const int shown : {14, 5}) {
        // The recorded groups add up over the runs, so without this the second pass would see 14
        // and 5.
        m_refreshed.clear();
        m_frame.m_currentGroup = shown;
        RunInvRead(m_frame, m_doc.get(), m_windows);
        EXPECT_EQ(m_refreshed, std::vector<int>{shown});
    }
}

TEST_F(InvReadTest, ProjectTakesTheDrivesModel)
{
    // A known model code brings its name along. 9999 has none, and the read still succeeds, with
    // an empty name in the frame, the pane and entry 13-00.
    const struct {
        int driveModel;
        const char* name;
    } cases[] = {
        {402, "K740-402-Hxx"},
        {9999, ""},
    };
    for (const auto& c : cases) {
        m_messages.Clear();
        // Restored in each pass, so that a model or name left by the pass before cannot satisfy
        // the checks.
        m_frame.m_projectModel = 1205;
        m_frame.m_projectModelName = QStringLiteral("K740-2P5-Hxx");
        m_sim.SetRegister(1, REG_MODEL_CODE, std::uint16_t(c.driveModel));
        RunInvRead(m_frame, m_doc.get(), m_windows);
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Read sucessful !")});
        EXPECT_EQ(m_frame.m_projectModel, c.driveModel);
        EXPECT_EQ(m_frame.m_projectModelName, QString::fromLatin1(c.name));
        EXPECT_EQ(m_frame.PaneText(3), QStringLiteral("Model:") + QString::fromLatin1(c.name));
        EXPECT_EQ(m_doc->Entry(13, 0)->setValue, QString::fromLatin1(c.name));
    }
}

// A read that fails in group 07 gives the project back as it was, unsaved edits included.
TEST_F(InvReadTest, FailureInGroup07KeepsTheProject)
{
    m_frame.m_projectModel = 402;
    m_frame.m_projectModelName = QStringLiteral("K740-402-Hxx");
    m_doc->Entry(0, 1)->setValue = QStringLiteral("12.34");
    m_doc->Entry(5, 2)->readValue = QStringLiteral("earlier");
    m_doc->m_changed[0][1] = 1;
    m_doc->SetModifiedFlag(true);
    const QString setBefore = Column(&ParamEntry::setValue);
    const QString readBefore = Column(&ParamEntry::readValue);
    const QString defaultsBefore = Column(&ParamEntry::defaultValue);
    // The fault sits on the first register of group 07, so groups 00 to 06 have been received by
    // the time the command gives up; their values must not reach the document.
    m_sim.InjectFault(1, ParamRegister(7, 0), SimFault::Silent());
    m_messages.Answer(IDNO);

    RunInvRead(m_frame, m_doc.get(), m_windows);

    EXPECT_EQ(m_messages.Texts(),
              QStringList({QStringLiteral("The file has been modified,save it or not?"), QStringLiteral("TimeOut!")}));
    EXPECT_EQ(TakeRequests().last().left(17), QStringLiteral("01 03 07 00 00 0D"));
    EXPECT_EQ(Column(&ParamEntry::setValue), setBefore);
    EXPECT_EQ(Column(&ParamEntry::readValue), readBefore);
    EXPECT_EQ(Column(&ParamEntry::defaultValue), defaultsBefore);
    EXPECT_EQ(Marks(), QStringLiteral("00-01"));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_frame.m_projectModel, 402);
    EXPECT_EQ(m_frame.m_projectModelName, QStringLiteral("K740-402-Hxx"));
    EXPECT_FALSE(m_progress.visible);
    EXPECT_EQ(m_frame.m_bReading, 0);
    EXPECT_TRUE(m_refreshed.empty());
}

TEST_F(InvReadTest, FailingProbeChangesNothing)
{
    // The number of requests is the place of the failing probe in the order 252F, model code,
    // software version: a failure ends the command at once, without asking for the rest.
    const struct {
        std::uint16_t reg;
        SimFault fault;
        const char* message;
        int requests;
    } cases[] = {
        {REG_252F, SimFault::Silent(1), "TimeOut!", 1},
        {REG_MODEL_CODE, SimFault::Code(0x52, 1), "Address Error ", 2},
        {REG_SOFTWARE_VERSION, SimFault::Crc(1), "CRC parity error!", 3},
    };
    m_doc->Entry(0, 1)->setValue = QStringLiteral("12.34");
    const QString setBefore = Column(&ParamEntry::setValue);
    for (const auto& c : cases) {
        m_messages.Clear();
        TakeRequests();
        // The fault's count of 1 has to be used up within its own pass: the second case gets to
        // its second request only if REG_252F answers again.
        m_sim.InjectFault(1, c.reg, c.fault);
        RunInvRead(m_frame, m_doc.get(), m_windows);
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(TakeRequests().size(), c.requests) << c.message;
        EXPECT_EQ(Column(&ParamEntry::setValue), setBefore);
        // The progress window opens after the probes, so a failed probe shows none of it.
        EXPECT_TRUE(m_progress.steps.isEmpty());
        EXPECT_EQ(m_frame.m_bReading, 0);
    }
}

// An adapter pulled in the middle of the groups: the link closes itself and the frame goes offline
// with one message that names the device, not a failure for each request still to come.
TEST_F(InvReadTest, UnpluggedAdapterTakesTheFrameOffline)
{
    m_doc->Entry(0, 1)->setValue = QStringLiteral("12.34");
    const QString setBefore = Column(&ParamEntry::setValue);
    m_pty.SetUnplugAfter(8);

    RunInvRead(m_frame, m_doc.get(), m_windows);

    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("The device %1 has gone away: the link is closed.")
                                                  .arg(QString::fromStdString(m_pty.DevicePath()))});
    EXPECT_EQ(Column(&ParamEntry::setValue), setBefore);
    EXPECT_FALSE(m_frame.m_bConnected);
    ASSERT_NE(m_frame.Link(), nullptr);
    EXPECT_FALSE(m_frame.Link()->IsOpen());
    EXPECT_EQ(m_frame.PaneText(4), QStringLiteral("Unlink"));
    EXPECT_FALSE(m_progress.visible);
    EXPECT_EQ(m_frame.m_bReading, 0);
}

TEST_F(InvReadTest, CancelReadsNothing)
{
    // A negative station stands for a cancelled station dialog.
    m_station = -1;
    RunInvRead(m_frame, m_doc.get(), m_windows);
    RunInvRead(m_frame, nullptr, m_windows);
    m_station = 1;
    m_doc->SetModifiedFlag(true);
    m_messages.Answer(IDCANCEL);
    RunInvRead(m_frame, m_doc.get(), m_windows);
    // Yes without a path, and the path choice cancelled.
    m_messages.Answer(IDYES);
    RunInvRead(m_frame, m_doc.get(), m_windows);
    // Four runs give three dialogs: the run without a document ends before the station choice,
    // while both runs that meet the save question have chosen a station first.
    EXPECT_EQ(m_stationDialogs, 3);
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_frame.m_bReading, 0);
}

TEST_F(InvReadTest, ModifiedProjectIsSavedFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    m_savePath = dir.filePath(QStringLiteral("first.kf7"));
    m_doc->SetModifiedFlag(true);
    m_messages.Answer(IDYES);
    RunInvRead(m_frame, m_doc.get(), m_windows);
    EXPECT_TRUE(QFile::exists(m_savePath));
    EXPECT_EQ(m_frame.m_projectPath, m_savePath);
    EXPECT_EQ(m_messages.Texts().last(), QStringLiteral("Read sucessful !"));
}

TEST_F(InvReadTest, NoDiscardsTheEditsWithoutSaving)
{
    m_doc->SetModifiedFlag(true);
    m_doc->Entry(0, 1)->setValue = QStringLiteral("12.34");
    m_messages.Answer(IDNO);
    RunInvRead(m_frame, m_doc.get(), m_windows);
    EXPECT_EQ(m_messages.Texts().last(), QStringLiteral("Read sucessful !"));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->Entry(0, 1)->setValue, m_doc->Entry(0, 1)->readValue);
    EXPECT_TRUE(m_frame.m_projectPath.isEmpty());
}

TEST_F(InvReadTest, FailedSaveStopsTheRead)
{
    // The directory does not exist, so the file cannot be created and the save fails before any
    // request is sent.
    m_savePath = QStringLiteral("/nonexistent/dir/first.kf7");
    m_doc->SetModifiedFlag(true);
    m_doc->Entry(0, 1)->setValue = QStringLiteral("12.34");
    m_messages.Answer(IDYES);
    RunInvRead(m_frame, m_doc.get(), m_windows);
    EXPECT_TRUE(TakeRequests().isEmpty());
    EXPECT_EQ(m_doc->Entry(0, 1)->setValue, QStringLiteral("12.34"));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_NE(m_messages.Texts().last(), QStringLiteral("Read sucessful !"));
}

} // namespace
