#pragma once
// INV > Read: identifies a connected drive, makes the open project the drive's model and reads
// every parameter group of the drive; on success the read values become the project's set values.
class CFrameState;
class CM380Doc;
struct InvCommandWindows;

// Needs an open project. A Read that fails after it has begun to change the project gives the
// project back as it was: model, values, change marks and modified flag.
void RunInvRead(CFrameState& frame, CM380Doc* document, const InvCommandWindows& windows);
