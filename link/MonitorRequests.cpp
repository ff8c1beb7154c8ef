/*
 * Turns a request into a frame, sends it through the link and condenses the link result and the
 * reply's function byte into one outcome. SendMonitorRequest takes the layout from kKinds and lets
 * OutcomeOf judge the reply; ShowOutcome later maps that outcome to a text and picks the kind of
 * message. The frequency functions at the end do not touch the link: they turn typed text into
 * register values.
 */
#include "MonitorRequests.h"

#include "AsciiDigits.h"
#include "DriveRegisters.h"
#include "LinkLoss.h"
#include "MessageService.h"
#include "ModbusFrames.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr quint16 kRunSourceFirst = 0x0002;
constexpr quint16 kUpperLimit = 0x000C;

// Indexed by the value of MonitorRequest, so the rows must keep the enum's order. A read's reply
// length is 5 + 2 * count, as 21 bytes for 8 registers; a single write is answered with 8 bytes.
constexpr MonitorRequestKind kKinds[] = {
    {kFuncReadHolding, REG_CONTROL_WORD, 1, 7, true},
    {kFuncWriteSingle, REG_CONTROL_WORD, 0, 8, true},
    {kFuncWriteSingle, REG_FREQUENCY_COMMAND, 0, 8, false},
    {kFuncWriteSingle, REG_FREQUENCY_COMMAND, 0, 8, true},
    {kFuncReadHolding, REG_STATUS_WORD, 1, 7, false},
    {kFuncReadHolding, REG_STATUS_WORD, 8, 21, true},
    {kFuncReadHolding, REG_TERMINAL_STATE, 1, 7, true},
    {kFuncReadHolding, REG_MONITOR_BLOCK, kMonitorBlockCount, 37, true},
    {kFuncReadHolding, kRunSourceFirst, 5, 15, true},
    {kFuncReadHolding, kUpperLimit, 2, 9, true},
};
} // namespace

const MonitorRequestKind& KindOf(MonitorRequest request)
{
    return kKinds[int(request)];
}

MonitorOutcome OutcomeOf(int linkResult, quint8 replyFunction, quint8 sentFunction)
{
    switch (linkResult) {
    // The function byte is compared only after ERR_OK; with any other link result it has no
    // influence on the outcome.
    case ERR_OK: return replyFunction == sentFunction ? MonitorOutcome::Ok : MonitorOutcome::WrongFunction;
    case ERR_CRC: return MonitorOutcome::Crc;
    case ERR_TIMEOUT: return MonitorOutcome::Timeout;
    case ERR_COMM: return MonitorOutcome::Comm;
    default: return MonitorOutcome::Other;
    }
}

MonitorReply SendMonitorRequest(CInverterLink* link, MonitorRequest request, int station, quint16 value)
{
    MonitorReply reply;
    if (!link) {
        reply.outcome = MonitorOutcome::Comm;
        return reply;
    }
    const MonitorRequestKind& kind = KindOf(request);
    // Eight bytes are enough because a read request and a single write are both 8 long; a multiple
    // write would not fit.
    quint8 frame[8];
    const quint32 length = kind.function == kFuncReadHolding
                               ? BuildReadRequest(quint8(station), kind.reg, kind.count, frame)
                               : BuildWriteSingleRequest(quint8(station), kind.reg, value, frame);
    // The reply goes into an array of kMonitorReplyCapacity bytes, so a new row in kKinds must not
    // ask for a longer reply without raising that constant.
    const ErrType result = kind.delayed ? link->SendCommandDelayed(frame, length, reply.bytes.data(), kind.replyLength)
                                        : link->CommandSend(frame, length, reply.bytes.data(), kind.replyLength);
    reply.outcome = OutcomeOf(result, reply.bytes[1], kind.function);
    return reply;
}

unsigned OutcomeTextId(MonitorOutcome outcome)
{
    switch (outcome) {
    case MonitorOutcome::Crc: return IDS_CRC_ERROR;
    case MonitorOutcome::Timeout: return IDS_TIMEOUT;
    case MonitorOutcome::WrongFunction:
    case MonitorOutcome::Comm: return IDS_COMM_ERROR;
    case MonitorOutcome::Ok:
    case MonitorOutcome::Other: break;
    }
    return 0;
}

bool ShowOutcome(MonitorOutcome outcome)
{
    const unsigned id = OutcomeTextId(outcome);
    if (id == 0)
        return false;
    // WrongFunction has the same text as Comm but is not a link failure, since a reply did arrive;
    // it therefore takes the plain message.
    if (IsLinkFailure(outcome))
        ShowLinkFailure(LoadString(id));
    else
        ShowMessage(LoadString(id));
    return true;
}

bool IsLinkFailure(MonitorOutcome outcome)
{
    return outcome == MonitorOutcome::Crc || outcome == MonitorOutcome::Timeout || outcome == MonitorOutcome::Comm;
}

double LeadingDouble(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    QByteArray number;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        number += char(text[i++].unicode());
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsAsciiDigit(c))
            number += char(c.unicode());
        else if (c == QLatin1Char('.') && !point)
            number += '.', point = true;
        else
            break;
    }
    bool ok = false;
    // Empty text, or a sign with no digits after it, does not convert and counts as 0.
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

namespace {
// Truncated toward zero; far beyond any register value for texts too long to mean a frequency.
long long Truncated(double value)
{
    // The clamp must come before the cast, because converting a double outside the range of long
    // long is undefined behaviour.
    return (long long)std::trunc(std::clamp(value, -1e15, 1e15));
}
} // namespace

long long KeypadFrequencyValue(const QString& hz)
{
    // The small amount is added in Hz, before scaling, so it lifts the product by 0.001: 0.29
    // becomes about 29.001.
    return Truncated((LeadingDouble(hz) + 0.00001) * 100);
}

long long PanelFrequencyValue(const QString& hz)
{
    // In binary floating point 0.29 * 100 falls just under 29, which is why truncation loses a
    // step here.
    return Truncated(LeadingDouble(hz) * 100);
}
