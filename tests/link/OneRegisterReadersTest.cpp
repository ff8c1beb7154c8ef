// The frame's one-register readers against the simulated drives: values, and what each failure
// shows.
#include "FrameState.h"
#include "MessageRecorder.h"
#include "SimLinkFixture.h"

#include <functional>

namespace {
// A reader run on the frame: true when it read; out is its stored value as text.
using Reader = std::function<bool(CFrameState&, QString* out)>;

// Wraps ReadOne on station 1. The start value 77777 does not fit in a 16-bit register, so finding
// it afterwards proves that the output was not written.
Reader UintReader(OneRegister which)
{
    // The register is captured by value because the returned function outlives this call.
    return [which](CFrameState& frame, QString* out) {
        unsigned value = 77777;
        const bool ok = frame.ReadOne(which, 1, &value);
        *out = QString::number(value);
        return ok;
    };
}

// One row of the table that the tests below run through. The name also selects the readers whose
// values need their own treatment, so it must match the names compared in Untouched and
// EachStoresItsRegister.
struct ReaderCase {
    const char* name;
    quint16 reg;
    Reader read;
    const char* onLinkFailure;  // null: no message
    const char* onException;
};

const char* const kComm = "Communication error!";
// A marker for "the text of the actual link failure", never expected on screen itself. It is
// compared by address, so rows must use this constant and not a literal with the same characters.
const char* const kLinkText = "<link text>";
const char* const kPassword = "Read parameter password error!";

// The rows show four ways to report a failure: the same general text for every cause, a text by
// cause, the password text, or nothing at all. IsDriveRunning mixes two of them: by cause for a
// link failure, general for an exception.
std::vector<ReaderCase> Readers()
{
    return {
        {"ReadRunSource", 0x0002,
         [](CFrameState& f, QString* out) {
             // This reader stores into the frame and not through a pointer, so the member is set
             // back to the marker before each read.
             f.m_runSource = 77777;
             const bool ok = f.ReadRunSource(1);
             *out = QString::number(f.m_runSource);
             return ok;
         },
         kComm, kComm},
        {"ReadParam0002", 0x0002, UintReader(OneRegister::Param0002), kComm, kComm},
        {"ReadParam0003", 0x0003, UintReader(OneRegister::Param0003), kComm, kComm},
        {"ReadParam0005", 0x0005, UintReader(OneRegister::Param0005), kComm, kComm},
        {"ReadParam0006", 0x0006, UintReader(OneRegister::Param0006), kComm, kComm},
        {"ReadSoftwareVersion", 0x0D01,
         [](CFrameState& f, QString* out) {
             float version = -1.0f;
             const bool ok = f.ReadSoftwareVersion(1, &version);
             *out = QString::asprintf("%.3f", double(version));
             return ok;
         },
         kLinkText, "Address Error "},
        {"ReadModelCode", 0x0D00, UintReader(OneRegister::ModelCode), kLinkText, "Address Error "},
        {"ReadRegister252F", 0x252F, UintReader(OneRegister::Probe252F), kLinkText, "Address Error "},
        {"ReadParam0200", 0x0200, UintReader(OneRegister::Param0200), nullptr, nullptr},
        {"ReadParam0201", 0x0201, UintReader(OneRegister::Param0201), nullptr, nullptr},
        {"ReadParam0104", 0x0104, UintReader(OneRegister::Param0104), nullptr, nullptr},
        {"ReadParam0105", 0x0105, UintReader(OneRegister::Param0105), nullptr, nullptr},
        {"ReadParam0106", 0x0106, UintReader(OneRegister::Param0106), nullptr, nullptr},
        {"ReadParam0107", 0x0107, UintReader(OneRegister::Param0107), nullptr, nullptr},
        {"ReadParam0108", 0x0108, UintReader(OneRegister::Param0108), nullptr, nullptr},
        {"ReadParam0109", 0x0109, UintReader(OneRegister::Param0109), nullptr, nullptr},
        {"ReadPasswordState", 0x0D07,
         [](CFrameState& f, QString* out) {
             // The start value is what a failed read must leave behind; Untouched expects "locked"
             // for it.
             bool locked = true;
             const bool ok = f.ReadPasswordState(1, &locked);
             *out = locked ? QStringLiteral("locked") : QStringLiteral("unlocked");
             return ok;
         },
         kPassword, kPassword},
        {"IsDriveRunning", 0x2520,
         [](CFrameState& f, QString* out) {
             bool running = true;
             const bool ok = f.IsDriveRunning(1, &running);
             *out = running ? QStringLiteral("running") : QStringLiteral("stopped");
             return ok;
         },
         kLinkText, kComm},
    };
}

// The stored value of a reader left untouched by a failure.
QString Untouched(const ReaderCase& c)
{
    // These texts have to agree with the start values set in Readers; a new reader with another
    // start value needs its own branch here.
    const QString name = QString::fromLatin1(c.name);
    if (name == QLatin1String("ReadSoftwareVersion"))
        return QStringLiteral("-1.000");
    if (name == QLatin1String("ReadPasswordState"))
        return QStringLiteral("locked");
    if (name == QLatin1String("IsDriveRunning"))
        return QStringLiteral("running");
    return QStringLiteral("77777");
}
} // namespace

constexpr int kShortAllowanceMs = 40;

class OneRegisterReaders : public SimLinkTest {
protected:
    void SetUp() override
    {
        // The base class opens its link first; it is then closed so that the frame's link can open
        // the same port.
        SimLinkTest::SetUp();
        // The frame's own link takes the line.
        m_link.Close();
        CInverterLink& link = *m_frame.MakeLink();
        // Most cases here time out on purpose, several times each: a short allowance keeps them quick.
        link.SetReplyAllowance(kShortAllowanceMs);
        ASSERT_NE(link.InitComm(PortOf(m_pty), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    }

    CFrameState m_frame;
};

TEST_F(OneRegisterReaders, EachStoresItsRegister)
{
    MessageRecorder messages;
    // Each register gets a value derived from its number, so reading a neighbour fails: 0x0D00 is
    // 3328 and gives 331, while 0x0D01 would give 332.
    for (const ReaderCase& c : Readers())
        m_sim.SetRegister(1, c.reg, quint16(c.reg % 1000 + 3));
    // These three writes must follow the loop, which has just filled the same registers. The
    // version is kept in thousandths: 1234 reads as 1.234.
    m_sim.SetRegister(1, 0x0D01, 1234);
    m_sim.SetRegister(1, 0x2520, 0x0001);
    m_sim.SetRegister(1, 0x0D07, 0);
    for (const ReaderCase& c : Readers()) {
        QString value;
        ASSERT_TRUE(c.read(m_frame, &value)) << c.name;
        const QString name = QString::fromLatin1(c.name);
        if (name == QLatin1String("ReadSoftwareVersion"))
            EXPECT_EQ(value, QStringLiteral("1.234"));
        else if (name == QLatin1String("ReadPasswordState"))
            EXPECT_EQ(value, QStringLiteral("unlocked"));
        else if (name == QLatin1String("IsDriveRunning"))
            EXPECT_EQ(value, QStringLiteral("running"));
        else
            EXPECT_EQ(value, QString::number(c.reg % 1000 + 3)) << c.name;
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(OneRegisterReaders, FailuresShowTheReadersTextsAndKeepTheOutput)
{
    struct Outcome { SimFault fault; const char* linkText; bool exception; };
    // The text is used only by readers that tell the cause; the flag chooses which column of the
    // reader's row applies.
    const Outcome outcomes[] = {
        {SimFault::Silent(1), "TimeOut!", false},
        {SimFault::Crc(1), "CRC parity error!", false},
        {SimFault::Code(0x52, 1), nullptr, true},
    };
    for (const ReaderCase& c : Readers()) {
        for (const Outcome& o : outcomes) {
            // A new recorder for each round, so the count of one message below covers this read
            // alone.
            MessageRecorder messages;
            m_sim.InjectFault(1, c.reg, o.fault);
            QString value;
            EXPECT_FALSE(c.read(m_frame, &value)) << c.name;
            EXPECT_EQ(value, Untouched(c)) << c.name;
            const char* expected = o.exception ? c.onException : c.onLinkFailure;
            // The marker gives way to the text of this fault: ReadModelCode is expected to show
            // "TimeOut!" after silence, whereas ReadParam0002 shows its general text.
            if (expected == kLinkText)
                expected = o.linkText;
            // Here the failure must stay silent, and the caller learns of it from the return value
            // alone.
            if (!expected) {
                EXPECT_TRUE(messages.Texts().isEmpty()) << c.name;
                continue;
            }
            ASSERT_EQ(messages.Messages().size(), 1u) << c.name;
            EXPECT_EQ(messages.Messages()[0].text, QString::fromLatin1(expected)) << c.name << " " << (o.linkText ? o.linkText : "exception");
            EXPECT_EQ(messages.Messages()[0].buttons, MB_OK);
        }
    }
}

TEST_F(OneRegisterReaders, WithoutALinkEachFailsAsALinkFailure)
{
    m_frame.DeleteLink();
    for (const ReaderCase& c : Readers()) {
        MessageRecorder messages;
        QString value;
        EXPECT_FALSE(c.read(m_frame, &value)) << c.name;
        EXPECT_EQ(value, Untouched(c)) << c.name;
        // Without a link there is neither a timeout nor a CRC error to name, so readers that tell
        // the cause fall back to the general text. The password reader keeps its own text and the
        // silent ones stay silent.
        const char* expected = c.onLinkFailure == kLinkText ? kComm : c.onLinkFailure;
        EXPECT_EQ(messages.Texts(), expected ? QStringList{QString::fromLatin1(expected)} : QStringList()) << c.name;
    }
}

TEST_F(OneRegisterReaders, PasswordStateIsLockedExactlyAtTwo)
{
    struct Case { quint16 value; bool locked; };
    for (const Case c : {Case{2, true}, Case{0, false}, Case{1, false}, Case{3, false}}) {
        m_sim.SetRegister(1, 0x0D07, c.value);
        // Starts at the opposite of the expected answer, so a reader that reports success without
        // storing would fail.
        bool locked = !c.locked;
        ASSERT_TRUE(m_frame.ReadPasswordState(1, &locked));
        EXPECT_EQ(locked, c.locked) << c.value;
    }
    // With the register back at 0, which reads as unlocked, setting a password alone must make the
    // drive report locked.
    m_sim.SetRegister(1, 0x0D07, 0);
    m_sim.SetPassword(1, 4321);
    bool locked = false;
    ASSERT_TRUE(m_frame.ReadPasswordState(1, &locked));
    EXPECT_TRUE(locked);
}

TEST_F(OneRegisterReaders, RunningIsBitZeroOfTheStatusWord)
{
    struct Case { quint16 status; bool running; };
    // 0xFFFF and 0x0002 settle the rule: a comparison with 1 would fail on the first, a test for
    // non-zero on the second.
    for (const Case c : {Case{0x0001, true}, Case{0xFFFF, true}, Case{0x0002, false}, Case{0x0000, false}}) {
        m_sim.SetRegister(1, 0x2520, c.status);
        bool running = !c.running;
        ASSERT_TRUE(m_frame.IsDriveRunning(1, &running));
        EXPECT_EQ(running, c.running) << c.status;
    }
}

TEST_F(OneRegisterReaders, PasswordStateReadPausesFirst)
{
    bool locked = false;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_frame.ReadPasswordState(1, &locked));
    EXPECT_GE(MsSince(start), 10);
    const std::vector<SimLogEntry> log = m_sim.Log();
    // A single request in the log shows that the time did not go into a repeated read.
    ASSERT_EQ(log.size(), 1u);
    // Station 1, function 03, register 0x0D07, count 1, then the CRC with its low byte first.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(log[0].request.data()), 8).toHex(' '),
              QByteArray("01 03 0d 07 00 01 37 67"));
}
