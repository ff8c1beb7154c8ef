#pragma once
// Which parameters the group writers have sent while the recorder lives on the writing thread:
// every block that a drive accepted notes its registers here, so that the Write command clears
// the change marks of exactly the parameters that went to the drive.
#include "ParamStore.h"

class CWrittenParamsRecorder {
public:
    // One at a time on a thread.
    CWrittenParamsRecorder();
    ~CWrittenParamsRecorder();
    CWrittenParamsRecorder(const CWrittenParamsRecorder&) = delete;
    CWrittenParamsRecorder& operator=(const CWrittenParamsRecorder&) = delete;

    // Group 0 to 13, 14 for the simple group F.
    bool Written(int group, int number) const;

    // The block writer's note of an accepted block: registers (registerGroup, start) on, count of
    // them; registerGroup 0x0E is the simple group. Nothing is noted while no recorder lives.
    static void NoteBlock(int registerGroup, int start, int count);

private:
    bool m_written[kGroupCount][kParamsPerGroup] = {};
};
