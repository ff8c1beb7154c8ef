/*
 * Fetches one register over the frame's link for a page; the caller's value is assigned only on
 * success and stays untouched after a missing link or failed read.
 */
#include "PageRegisterRead.h"

#include "FrameState.h"
#include "SingleRegisterRead.h"

bool ReadPageRegister(quint16 reg, quint8 station, bool delayed, unsigned* value)
{
    const CFrameState* frame = FrameState();
    if (!frame || !frame->Link())
        return false;
    const SingleRegisterRead read = ReadSingleRegister(frame->Link(), station, reg, delayed);
    if (!read.Ok()) {
        ShowRegisterFailure(read, station, false);
        return false;
    }
    *value = read.value;
    return true;
}
