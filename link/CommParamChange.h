#pragma once
// Change Communication Parameters: writes a drive's own station number and line settings
// (09-00 to 09-05 in one request) to the first connected station, then reopens the port with the
// new line settings and checks that the drive answers at its new number. Free of the dialog.
#include <QtGlobal>
#include <functional>

class CFrameState;

// The dialog's choices; each list's item index is the value the drive takes.
struct CommParamChoice {
    int station = 1;       // 1 to 32
    int baudItem = 0;      // 0 4800, 1 9600, 2 19200, 3 38400
    int stopBitsItem = 0;  // 0 one, 1 two
    int parityItem = 0;    // 0 none, 1 even, 2 odd
};

constexpr int kLowestStation = 1;
constexpr int kHighestStation = 32;
constexpr quint32 kCommParamRequestLength = 21;

// Lays out the write of 09-00 to 09-05 for the station (RTU mode and 8 data bits included);
// returns its length.
quint32 BuildCommParamRequest(quint8 station, const CommParamChoice& choice, quint8* frame);

// The change, as the dialog's OK runs it; true when it succeeded and the dialog may close. Every
// failure has shown its message. Once the drive has taken the settings, the frame's first station
// and the saved station text hold the new number. When the port does not open again the link
// object is deleted and the frame is no longer connected. stopAutoRefresh is called before the
// port is closed, whatever m_bAutoRefresh says, so that no refresh pass uses the link meanwhile.
bool ChangeDriveCommParams(CFrameState& frame, const CommParamChoice& choice,
                           const std::function<void()>& stopAutoRefresh);
