#pragma once
// Marks the frame as running a drive command (INV Read, INV Write) for the scope's life.
#include "FrameState.h"

class DriveCommandScope {
public:
    explicit DriveCommandScope(CFrameState& frame)
        : m_frame(frame)
        , m_outer(frame.m_bDriveCommand)
    {
        m_frame.m_bDriveCommand = true;
    }
    ~DriveCommandScope() { m_frame.m_bDriveCommand = m_outer; }
    DriveCommandScope(const DriveCommandScope&) = delete;
    DriveCommandScope& operator=(const DriveCommandScope&) = delete;

private:
    CFrameState& m_frame;
    bool m_outer;
};
