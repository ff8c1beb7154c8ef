#pragma once
// The requests that the monitoring windows send to one drive station, and how every caller judges
// the reply. Each request is one whole transaction on the link object (with the 10 ms pause or
// without, as its kind says); a reply counts only when its function byte is the one sent.
#include "InverterLink.h"

#include <QString>
#include <array>

enum class MonitorRequest {
    ReadControlWord,        // 0x2501, one register
    WriteControlWord,       // 0x2501
    WriteFrequencyDirect,   // 0x2502, without the pause (the keypad's knob)
    WriteFrequency,         // 0x2502
    ReadStatusWord,         // 0x2520, one register, without the pause
    ReadStatusBlock,        // 0x2520 to 0x2527
    ReadTerminalWord,       // 0x2522, one register
    ReadMonitorBlock,       // 0x2523 to 0x2532
    ReadCommandSources,     // 00-02 to 00-06
    ReadFrequencyLimits,    // 00-12 and 00-13
};

enum class MonitorOutcome {
    Ok,              // ERR_OK with the function code sent
    WrongFunction,   // ERR_OK with another function code: "Communication error!"
    Crc,             // "CRC parity error!"
    Timeout,         // "TimeOut!"
    Comm,            // "Communication error!"
    Other,           // any other link result: no message, the action ends without effect
};

struct MonitorRequestKind {
    quint8 function;
    quint16 reg;
    quint16 count;         // registers read; 0 for a write
    quint32 replyLength;
    bool delayed;          // sent with the 10 ms pause
};

// Longest reply of these requests: the monitor block's 37 bytes.
constexpr quint32 kMonitorReplyCapacity = 37;

struct MonitorReply {
    MonitorOutcome outcome = MonitorOutcome::Other;
    std::array<quint8, kMonitorReplyCapacity> bytes{};

    bool Ok() const { return outcome == MonitorOutcome::Ok; }
    // Register i of a read reply, high byte first.
    quint16 Register(int i) const { return quint16(bytes[std::size_t(3 + 2 * i)] * 256 + bytes[std::size_t(4 + 2 * i)]); }
};

const MonitorRequestKind& KindOf(MonitorRequest request);

// Sends the request to the station (its low byte) through the link; value is the written word
// of a write. Without a link the outcome is Comm.
MonitorReply SendMonitorRequest(CInverterLink* link, MonitorRequest request, int station, quint16 value = 0);

// The outcome of a link result and the reply's function byte.
MonitorOutcome OutcomeOf(int linkResult, quint8 replyFunction, quint8 sentFunction);
// The string id of an outcome's message, 0 for none (success, any other link result).
unsigned OutcomeTextId(MonitorOutcome outcome);
// Shows the outcome's message if it has one; true when it showed one.
bool ShowOutcome(MonitorOutcome outcome);
// Timeout, CRC and link failures: the outcomes that stop a window's polling.
bool IsLinkFailure(MonitorOutcome outcome);

// A frequency text in Hz to the register value of the frequency command (0.01 Hz), before it is
// cut to 16 bits. The keypad adds 0.00001 before it truncates (0.29 gives 29); the control panel
// truncates the product as it is (0.29 gives 28).
long long KeypadFrequencyValue(const QString& hz);
long long PanelFrequencyValue(const QString& hz);
// The leading decimal number of a text, read as C's atof reads it whatever the locale.
double LeadingDouble(const QString& text);
