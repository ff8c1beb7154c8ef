/*
 * Marks the parameters sent on one thread. Constructing a recorder makes it the thread's current
 * one, so NoteBlock can reach it without being handed the object, and Written then reads the marks
 * back.
 */
#include "WrittenParams.h"

#include "GroupBlocks.h"

#include <algorithm>

namespace {
thread_local CWrittenParamsRecorder* t_recorder = nullptr;
} // namespace

CWrittenParamsRecorder::CWrittenParamsRecorder()
{
    t_recorder = this;
}

CWrittenParamsRecorder::~CWrittenParamsRecorder()
{
    // A recorder that is no longer the current one must not detach the one that is.
    if (t_recorder == this)
        t_recorder = nullptr;
}

bool CWrittenParamsRecorder::Written(int group, int number) const
{
    return group >= 0 && group < kGroupCount && number >= 0 && number < kParamsPerGroup && m_written[group][number];
}

void CWrittenParamsRecorder::NoteBlock(int registerGroup, int start, int count)
{
    const int group = registerGroup == kSimpleGroupRegisterHigh ? kSimpleGroup : registerGroup;
    if (!t_recorder || group < 0 || group >= kGroupCount)
        return;
    // Registers of the block outside the table are skipped, so a negative start still marks the
    // part from 0 on.
    for (int number = std::max(start, 0); number < start + count && number < kParamsPerGroup; ++number)
        t_recorder->m_written[group][number] = true;
}
