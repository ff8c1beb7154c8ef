/*
 * Checks setting, changing and clearing a drive's password in three layers: the request bytes, the
 * rules for typed texts, and the commands run against the simulated drive. ScriptedPasswordDialogs
 * takes the place of the dialogs and hands its entries to RunPasswordSet and RunPasswordClear.
 * Once a station is chosen, both commands read the lock state and choose their path by it, so a
 * case locks the drive beforehand where needed and then compares the requests, the messages and
 * the final lock state.
 */
#include "InvrwFixture.h"
#include "StringIds.h"

#include "DriveRegisters.h"
#include "ModbusFrames.h"
#include "PasswordChecks.h"
#include "PasswordCommands.h"

namespace {

QString Hex(const quint8* bytes, quint32 length)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), int(length)).toHex(' ').toUpper());
}

QString PasswordWrite(quint16 value, quint8 station = 1)
{
    quint8 frame[8] = {};
    BuildPasswordFrame(station, value, frame);
    return Hex(frame, 8);
}

QString PasswordRead(quint8 station = 1)
{
    quint8 frame[8] = {};
    BuildReadRequest(station, REG_PASSWORD, 1, frame);
    return Hex(frame, 8);
}

TEST(PasswordFrame, LayoutAndCrc)
{
    quint8 frame[8] = {};
    // 1234 is 04 D2, sent high byte first, while the CRC 0x3AB8 goes out low byte first as B8 3A.
    EXPECT_EQ(BuildPasswordFrame(1, 1234, frame), 0x3AB8);
    EXPECT_EQ(Hex(frame, 8), QStringLiteral("01 06 0D 07 04 D2 B8 3A"));
}

TEST(PasswordChecks, EntryTexts)
{
    // Empty text counts as valid and leading zeros are accepted. The last row holds digits from
    // outside ASCII, which are refused as not decimal instead of being converted, even where six
    // nines would also be beyond the range.
    const struct {
        const char* text;
        unsigned problem;
    } cases[] = {
        {"", 0},          {"0", 0},          {"65535", 0},       {"00123", 0},
        {"65536", IDS_BEYOND_RANGE}, {"99999", IDS_BEYOND_RANGE},  {"-1", IDS_PASSWORD_NOT_DECIMAL},      {"12 3", IDS_PASSWORD_NOT_DECIMAL},
        {" 12", IDS_PASSWORD_NOT_DECIMAL},   {"12a", IDS_PASSWORD_NOT_DECIMAL},    {"+5", IDS_PASSWORD_NOT_DECIMAL},      {"7a000", IDS_PASSWORD_NOT_DECIMAL},
        {"1\uFF15", IDS_PASSWORD_NOT_DECIMAL}, {"\u0665", IDS_PASSWORD_NOT_DECIMAL}, {"\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19", IDS_PASSWORD_NOT_DECIMAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordTextProblem(QString::fromUtf8(c.text)), c.problem) << c.text;
}

TEST(PasswordChecks, RepetitionComesFirst)
{
    // This pair is unequal, out of range and partly not decimal at once; the unequal repetition is
    // what gets reported.
    EXPECT_EQ(NewPasswordProblem(QStringLiteral("99999"), QStringLiteral("9999a")), IDS_REPEAT_NOT_SAME);
    EXPECT_EQ(NewPasswordProblem(QStringLiteral("99999"), QStringLiteral("99999")), IDS_BEYOND_RANGE);
    EXPECT_EQ(NewPasswordProblem(QStringLiteral("12a"), QStringLiteral("12a")), IDS_PASSWORD_NOT_DECIMAL);
    EXPECT_EQ(NewPasswordProblem(QStringLiteral("4321"), QStringLiteral("4321")), 0u);
    EXPECT_EQ(PasswordValue(QString()), 0);
    // Leading zeros do not make the number octal, which would give 34.
    EXPECT_EQ(PasswordValue(QStringLiteral("00042")), 42);
}

// The dialogs of one command run, answered from fixed entries; an entry of null cancels.
struct ScriptedPasswordDialogs {
    int station = 1;
    const char* newPassword = nullptr;
    const char* oldPassword = nullptr;
    const char* password = nullptr;
    std::function<void()> whenEntered;

    PasswordDialogs Dialogs() const
    {
        PasswordDialogs d;
        // The functions capture this, so the script has to outlive the object returned here; they
        // read the entries when they are called.
        d.chooseStation = [this](int* s) {
            *s = station;
            return station >= 0;
        };
        d.enterNewPassword = [this](QString* p) { return Take(newPassword, p); };
        // The old password is taken first, and a cancel there leaves the new one untaken. With
        // both given, whenEntered runs twice.
        d.changePassword = [this](QString* o, QString* n) { return Take(oldPassword, o) && Take(newPassword, n); };
        d.enterPassword = [this](QString* p) { return Take(password, p); };
        return d;
    }

    bool Take(const char* entry, QString* out) const
    {
        if (!entry)
            return false;
        *out = QString::fromLatin1(entry);
        if (whenEntered)
            whenEntered();
        return true;
    }
};

using PasswordCommandTest = InvrwTest;

TEST_F(PasswordCommandTest, SetOnUnlockedDriveWritesTheNumberTwice)
{
    ScriptedPasswordDialogs script;
    script.newPassword = "4321";
    RunPasswordSet(m_frame, script.Dialogs());
    // The read finds no password, so the command goes straight to the new number and sends the
    // same frame twice.
    EXPECT_EQ(TakeRequests(), QStringList({PasswordRead(), PasswordWrite(4321), PasswordWrite(4321)}));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_TRUE(m_sim.Locked(1));
}

TEST_F(PasswordCommandTest, EmptyEntryIsSentAsZero)
{
    ScriptedPasswordDialogs script;
    script.newPassword = "";
    script.station = 2;
    RunPasswordSet(m_frame, script.Dialogs());
    EXPECT_EQ(TakeRequests(), QStringList({PasswordRead(2), PasswordWrite(0, 2), PasswordWrite(0, 2)}));
    // Zero is a password like the others here: the drive is locked afterwards, so an empty entry
    // does not clear it.
    EXPECT_TRUE(m_sim.Locked(2));
}

TEST_F(PasswordCommandTest, ChangeUnlocksWithTheOldAndSetsTheNew)
{
    m_sim.SetPassword(1, 1111);
    ScriptedPasswordDialogs script;
    script.oldPassword = "1111";
    script.newPassword = "2222";
    RunPasswordSet(m_frame, script.Dialogs());
    // Reads the lock state, sends the old password, reads again to see whether that opened the
    // drive, then writes the new one twice.
    EXPECT_EQ(TakeRequests(), QStringList({PasswordRead(), PasswordWrite(1111), PasswordRead(), PasswordWrite(2222),
                                           PasswordWrite(2222)}));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    ASSERT_TRUE(m_sim.Locked(1));

    // The new password is the one that opens the drive now.
    ScriptedPasswordDialogs clear;
    clear.password = "1111";
    RunPasswordClear(m_frame, clear.Dialogs());
    EXPECT_TRUE(m_sim.Locked(1));
    clear.password = "2222";
    RunPasswordClear(m_frame, clear.Dialogs());
    EXPECT_FALSE(m_sim.Locked(1));
    // One message for two clears: the old password is refused, and the new one works silently.
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Disable password error !")});
}

TEST_F(PasswordCommandTest, ChangeWithWrongOldPasswordStopsLocked)
{
    m_sim.SetPassword(1, 1111);
    ScriptedPasswordDialogs script;
    script.oldPassword = "1112";
    script.newPassword = "2222";
    RunPasswordSet(m_frame, script.Dialogs());
    // The message comes after the second read, which shows the drive still locked, and the new
    // password is not sent.
    EXPECT_EQ(TakeRequests(), QStringList({PasswordRead(), PasswordWrite(1112), PasswordRead()}));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Disable password error !")});
    EXPECT_TRUE(m_sim.Locked(1));
}

TEST_F(PasswordCommandTest, ClearOnUnlockedDriveSendsNothing)
{
    ScriptedPasswordDialogs script;
    script.password = "1";
    RunPasswordClear(m_frame, script.Dialogs());
    EXPECT_EQ(TakeRequests(), QStringList{PasswordRead()});
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("The station num hasn't exist password!")});
}

TEST_F(PasswordCommandTest, ClearWithTheRightPasswordUnlocksSilently)
{
    m_sim.SetPassword(3, 65535);
    ScriptedPasswordDialogs script;
    script.station = 3;
    script.password = "65535";
    RunPasswordClear(m_frame, script.Dialogs());
    EXPECT_EQ(TakeRequests(), QStringList({PasswordRead(3), PasswordWrite(65535, 3), PasswordRead(3)}));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_FALSE(m_sim.Locked(3));
}

TEST_F(PasswordCommandTest, CancelledDialogsEndTheCommand)
{
    ScriptedPasswordDialogs script;
    script.station = -1;
    RunPasswordSet(m_frame, script.Dialogs());
    RunPasswordClear(m_frame, script.Dialogs());
    EXPECT_TRUE(TakeRequests().isEmpty());

    // With a station but null entries, the lock state is read before the dialog cancels, which
    // makes one request a run on an unlocked and on a locked drive alike.
    script.station = 1;
    RunPasswordSet(m_frame, script.Dialogs());
    EXPECT_EQ(TakeRequests(), QStringList{PasswordRead()});
    m_sim.SetPassword(1, 7);
    RunPasswordSet(m_frame, script.Dialogs());
    RunPasswordClear(m_frame, script.Dialogs());
    EXPECT_EQ(TakeRequests(), QStringList({PasswordRead(), PasswordRead()}));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

// Failures of a password write, injected once the dialog has been answered.
TEST_F(PasswordCommandTest, FailedWritesShowTheirTexts)
{
    // One write in each case: a failed first write stops the second, and a failed write of the old
    // password ends the command before the confirming read.
    const struct {
        SimFault fault;
        bool locked;
        const char* message;
        int writes;
    } cases[] = {
        {SimFault::Code(0x55, 1), false, "Set password failure!", 1},
        {SimFault::Silent(1), false, "TimeOut!", 1},
        {SimFault::Crc(1), false, "CRC parity error!", 1},
        {SimFault::Code(0x55, 1), true, "Disable password error !", 1},
    };
    for (const auto& c : cases) {
        m_messages.Clear();
        if (c.locked)
            m_sim.SetPassword(1, 1);
        TakeRequests();
        ScriptedPasswordDialogs script;
        script.newPassword = "5";
        script.oldPassword = "1";
        // The state read uses the same register and would meet the fault first, so the fault is
        // injected on entry, between that read and the write.
        script.whenEntered = [&] { m_sim.InjectFault(1, REG_PASSWORD, c.fault); };
        RunPasswordSet(m_frame, script.Dialogs());
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromLatin1(c.message)}) << c.message;
        EXPECT_EQ(TakeRequests().size(), 1 + c.writes) << c.message;
        m_sim.ClearFaults();
    }
}

TEST_F(PasswordCommandTest, FailedStateReadEndsWithItsMessage)
{
    // Injected before the run, so it hits the state read; the command ends there and the entry is
    // not sent.
    m_sim.InjectFault(1, REG_PASSWORD, SimFault::Silent(1));
    ScriptedPasswordDialogs script;
    script.newPassword = "5";
    RunPasswordSet(m_frame, script.Dialogs());
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Read parameter password error!")});
    EXPECT_EQ(TakeRequests().size(), 1);
}

} // namespace
