#pragma once
// The link watch: every ten seconds while connected, each station's command word is read; a
// station that does not answer is reported and dropped, and with the last one the link closes.
// Also the link side of the connection dialog's Disconnect.
class CFrameState;

// The frame's timer id of the watch.
constexpr int IDT_LINK_WATCHDOG = 1;

// Period of the watch in milliseconds, 10000 unless set (tests shorten it).
int LinkWatchPeriod();
void SetLinkWatchPeriod(int periodMs);

// One tick of the watch; does nothing while the frame is not connected.
void LinkWatchTick(CFrameState& frame);

// Closes the link and leaves the frame not connected, with "Unlink" shown, as DisconnectLink does,
// but keeps the link object: a command that is still running may hold it.
void CloseLinkOffline(CFrameState& frame);

// Closes and deletes the link object and leaves the frame not connected, with "Unlink" shown.
// The station list and the "Model:" pane stay; the watch's timer keeps running idle.
void DisconnectLink(CFrameState& frame);
