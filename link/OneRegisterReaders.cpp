// The frame's one-register readers. Each reads one register of a station and stores the value;
// what a failure shows depends on the reader.
#include "FrameState.h"
#include "StringIds.h"

#include "DriveRegisters.h"
#include "LinkLoss.h"
#include "LinkTexts.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "SingleRegisterRead.h"

#include <iterator>

namespace {
// How a failed read is reported. Every value but Silent ends in ShowLinkFailure, even when the
// drive did answer, with an exception.
enum class Report {
    Silent,           // the caller reports
    CommError,        // "Communication error!" for every failure
    LinkOrException,  // the link result's text, or the drive's exception text
    LinkOrCommError,  // the link result's text, or "Communication error!"
    PasswordError     // "Read parameter password error!" for every failure
};

// Makes one transaction and shows the message that report selects if it fails. *value is written
// only on success, so the caller's variable keeps its old content otherwise.
bool ReadRegister(CInverterLink* link, quint8 station, quint16 reg, Report report, quint16* value, bool delayed)
{
    const SingleRegisterRead read = ReadSingleRegister(link, station, reg, delayed);
    if (read.Ok()) {
        *value = read.value;
        return true;
    }
    switch (report) {
    case Report::Silent:
        break;
    case Report::CommError:
        ShowLinkFailure(LoadString(IDS_COMM_ERROR));
        break;
    case Report::LinkOrException:
        // The exception flag is set only when the link result is ERR_OK, so testing it first
        // separates a refusal by the drive from a transaction that failed.
        ShowLinkFailure(read.exception ? DriveExceptionText(read.exceptionCode) : LinkResultText(read.result));
        break;
    case Report::LinkOrCommError:
        // After an exception the link result is ERR_OK and names no failure, so the general text
        // takes its place.
        ShowLinkFailure(read.exception ? LoadString(IDS_COMM_ERROR) : LinkResultText(read.result));
        break;
    case Report::PasswordError:
        ShowLinkFailure(LoadString(IDS_READ_PASSWORD_ERROR));
        break;
    }
    return false;
}

// One row of the table below. Its position, not a field, ties it to its OneRegister value.
struct OneRegisterRead {
    quint16 reg;
    Report report;
    bool delayed;  // sent after the link's pause
};

// By OneRegister.
const OneRegisterRead kReads[] = {
    {REG_RUN_SOURCE, Report::CommError, false},
    {ParamRegister(0, 2), Report::CommError, false},
    {ParamRegister(0, 3), Report::CommError, false},
    {ParamRegister(0, 5), Report::CommError, false},
    {ParamRegister(0, 6), Report::CommError, false},
    {REG_SOFTWARE_VERSION, Report::LinkOrException, false},
    {REG_MODEL_CODE, Report::LinkOrException, false},
    {REG_252F, Report::LinkOrException, false},
    {ParamRegister(1, 4), Report::Silent, false},
    {ParamRegister(1, 5), Report::Silent, false},
    {ParamRegister(1, 6), Report::Silent, false},
    {ParamRegister(1, 7), Report::Silent, false},
    {ParamRegister(1, 8), Report::Silent, false},
    {ParamRegister(1, 9), Report::Silent, false},
    {ParamRegister(2, 0), Report::Silent, false},
    {ParamRegister(2, 1), Report::Silent, false},
    {REG_PASSWORD, Report::PasswordError, true},
    {REG_STATUS_WORD, Report::LinkOrCommError, false},
};
// StatusWord must stay the last enumerator: with 18 rows its value has to be 17. The check catches
// a missing or extra row, but not two rows that are swapped.
static_assert(std::size(kReads) == size_t(OneRegister::StatusWord) + 1, "one read for every register");
} // namespace

// The other readers below all go through here. It looks up the row, reads over the frame's link
// and widens the 16-bit word. which serves as an index unchecked, so it must be a real enumerator.
// On false, *value is untouched and the row's message, if it has one, has been shown.
bool CFrameState::ReadOne(OneRegister which, quint8 station, unsigned* value)
{
    const OneRegisterRead& read = kReads[size_t(which)];
    quint16 word = 0;
    if (!ReadRegister(Link(), station, read.reg, read.report, &word, read.delayed))
        return false;
    *value = word;
    return true;
}

bool CFrameState::ReadRunSource(quint8 station)
{
    unsigned value = 0;
    if (!ReadOne(OneRegister::RunSource, station, &value))
        return false;
    // Stored only after a good read, so a failure keeps the source known before.
    m_runSource = value;
    return true;
}

// The register counts in thousandths: a raw value of 1203 gives 1.203. On failure *version keeps
// its content.
bool CFrameState::ReadSoftwareVersion(quint8 station, float* version)
{
    unsigned value = 0;
    if (!ReadOne(OneRegister::SoftwareVersion, station, &value))
        return false;
    *version = float(value * 0.001);
    return true;
}

// Any number other than kPasswordLocked counts as unlocked. A false return means that the read
// failed, not that the drive is unlocked, so *locked may be used only after true.
bool CFrameState::ReadPasswordState(quint8 station, bool* locked)
{
    unsigned value = 0;
    if (!ReadOne(OneRegister::Password, station, &value))
        return false;
    *locked = value == kPasswordLocked;
    return true;
}

// Running is bit 0 of the status word: 0x0003 gives true and 0x0002 gives false. The return value
// tells only whether the read succeeded.
bool CFrameState::IsDriveRunning(quint8 station, bool* running)
{
    unsigned value = 0;
    if (!ReadOne(OneRegister::StatusWord, station, &value))
        return false;
    *running = (value & 0x0001) != 0;
    return true;
}
