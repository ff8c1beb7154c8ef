#pragma once
// The connect sequence of the connection dialog, free of the dialog's window: opens the port,
// probes every listed station, checks the first drive's model against the open project and marks
// the frame connected.
#include "DeviceSearchRecord.h"
#include "ParityCodings.h"

#include <QString>

class CFrameState;

// Line settings from the dialog's choice indexes.
struct PortSettings {
    unsigned baud = 19200;      // 4800, 9600, 19200 or 38400
    unsigned char dataBits = 8; // 7 or 8
    SerialLineSettings::Parity parity = SerialLineSettings::ParityNone;
    float stopBits = 1.0f;      // 1.0 or 2.0
};
PortSettings GetPortSettings(int baudIndex, int dataBitsIndex, ConnectParity parity, int stopBitsIndex);

// The network entry of the port list.
extern const QString kNetworkPortText;

// What the dialog hands over: its controls' values.
struct ConnectRequest {
    QString portText;          // the port field as shown: a device path or "TCPIP"
    int portListIndex = 0;     // position of that text in the port list, -1 when it is not listed
    bool networkMode = false;  // the port is the network entry
    int baudIndex = 2;
    int dataBitsIndex = 1;
    int parityIndex = int(ConnectParity::None);
    int stopBitsIndex = 0;
    QString stationText;
    // The network module chosen in the device list; without one the network port cannot open.
    bool moduleChosen = false;
    DeviceSearchRecord module;
};

// The saved port index for a port text: -1 for the network entry, else the text's position in
// the port list (0 when it is empty or not listed).
int PortIndexFromText(const QString& portText, int portListIndex);

// What a station answered to the probe of the connect sequence.
struct StationProbe {
    enum Outcome { LinkFailed, NoModel, Answered };
    Outcome outcome = LinkFailed;
    unsigned mark = 0;  // 0x252F
    int model = 0;      // 13-00
    int version = 0;    // 13-01
};

// Through the frame's open link: the run source (kept by the frame), 0x252F, then 13-00 and 13-01
// in one delayed request. LinkFailed after the message of the run source's or 0x252F's read;
// NoModel, with nothing shown, when the station gave no normal reply to the model read.
StationProbe ProbeConnectStation(CFrameState& frame, quint8 station);

// Runs the sequence: takes the station list, opens the line, probes each station, checks the
// first model and records the result. True when connected: "Link successful!" shown, the link watch started, the
// settings file written and the status panes set. Every failure has shown its message; the link
// object is deleted when the port would not open or stations failed the model read, and only
// closed after the other failures.
bool RunConnectSequence(CFrameState& frame, const ConnectRequest& request);
