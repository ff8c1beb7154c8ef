#pragma once
// A link whose device went away closes itself (CSerial::LostDevice); the frame follows it
// offline on the user-interface thread, with one message instead of one failure per request.
#include <QString>

class CFrameState;

// When the frame's link has lost its device: ends automatic refresh, closes the link and leaves
// the frame offline as Disconnect does, shows one message that names the device and returns
// true. False otherwise.
bool TakeLinkLoss(CFrameState& frame);

// The message of a failed request: the loss's one message when the link has lost its device,
// else the text.
void ShowLinkFailure(const QString& text);
