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

namespace {
enum class Report {
    Silent,           // the caller reports
    CommError,        // "Communication error!" for every failure
    LinkOrException,  // the link result's text, or the drive's exception text
    LinkOrCommError,  // the link result's text, or "Communication error!"
    PasswordError     // "Read parameter password error!" for every failure
};

bool ReadRegister(CInverterLink* link, quint8 station, quint16 reg, Report report, quint16* value, bool delayed = false)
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
        ShowLinkFailure(read.exception ? DriveExceptionText(read.exceptionCode) : LinkResultText(read.result));
        break;
    case Report::LinkOrCommError:
        ShowLinkFailure(read.exception ? LoadString(IDS_COMM_ERROR) : LinkResultText(read.result));
        break;
    case Report::PasswordError:
        ShowLinkFailure(LoadString(IDS_READ_PASSWORD_ERROR));
        break;
    }
    return false;
}

bool ReadInto(CInverterLink* link, quint8 station, quint16 reg, Report report, unsigned* out)
{
    quint16 value = 0;
    if (!ReadRegister(link, station, reg, report, &value))
        return false;
    *out = value;
    return true;
}
} // namespace

bool CFrameState::ReadRunSource(quint8 station)
{
    quint16 value = 0;
    if (!ReadRegister(Link(), station, REG_RUN_SOURCE, Report::CommError, &value))
        return false;
    m_runSource = value;
    return true;
}

bool CFrameState::ReadParam0002(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(0, 2), Report::CommError, value);
}

bool CFrameState::ReadParam0003(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(0, 3), Report::CommError, value);
}

bool CFrameState::ReadParam0005(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(0, 5), Report::CommError, value);
}

bool CFrameState::ReadParam0006(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(0, 6), Report::CommError, value);
}

bool CFrameState::ReadSoftwareVersion(quint8 station, float* version)
{
    quint16 value = 0;
    if (!ReadRegister(Link(), station, REG_SOFTWARE_VERSION, Report::LinkOrException, &value))
        return false;
    *version = float(value * 0.001);
    return true;
}

bool CFrameState::ReadModelCode(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, REG_MODEL_CODE, Report::LinkOrException, value);
}

bool CFrameState::ReadRegister252F(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, REG_252F, Report::LinkOrException, value);
}

bool CFrameState::ReadParam0200(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(2, 0), Report::Silent, value);
}

bool CFrameState::ReadParam0201(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(2, 1), Report::Silent, value);
}

bool CFrameState::ReadParam0104(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(1, 4), Report::Silent, value);
}

bool CFrameState::ReadParam0105(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(1, 5), Report::Silent, value);
}

bool CFrameState::ReadParam0106(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(1, 6), Report::Silent, value);
}

bool CFrameState::ReadParam0107(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(1, 7), Report::Silent, value);
}

bool CFrameState::ReadParam0108(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(1, 8), Report::Silent, value);
}

bool CFrameState::ReadParam0109(quint8 station, unsigned* value)
{
    return ReadInto(Link(), station, ParamRegister(1, 9), Report::Silent, value);
}

bool CFrameState::ReadPasswordState(quint8 station, bool* locked)
{
    quint16 value = 0;
    if (!ReadRegister(Link(), station, REG_PASSWORD, Report::PasswordError, &value, true))
        return false;
    *locked = value == kPasswordLocked;
    return true;
}

bool CFrameState::IsDriveRunning(quint8 station, bool* running)
{
    quint16 value = 0;
    if (!ReadRegister(Link(), station, REG_STATUS_WORD, Report::LinkOrCommError, &value))
        return false;
    *running = (value & 0x0001) != 0;
    return true;
}
