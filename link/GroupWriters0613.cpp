// Group writers of groups 06 to 13 and of the simple group: their blocks in order, and for
// group 10 the check that 10-00 and 10-01 differ.
#include "GroupTransfer.h"
#include "StringIds.h"

#include "FrameState.h"
#include "GroupWriteSteps.h"
#include "ResourceSet.h"

// Passes the G06 id to WriteTableBlocks together with this object, the group's values and the
// station, and returns its result unchanged. The other plain writers here differ only in the id.
bool CGroupTransfer::WriteGroup06(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G06, values, station);
}

bool CGroupTransfer::WriteGroup07(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G07, values, station);
}

bool CGroupTransfer::WriteGroup08(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G08, values, station);
}

bool CGroupTransfer::WriteGroup09(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G09, values, station);
}

// Equal values stop the group before any of its blocks is sent. In RunInvWrite the groups ahead of
// it have already been handled by then, so a refusal here ends a write that is partly done.
bool CGroupTransfer::WriteGroup10(const GroupValues& values, int station)
{
    if (values[0] == values[1]) {
        // The text must be set before returning false, because RunInvWrite shows m_lastError as
        // the reason for the failure.
        FrameState()->m_lastError = LoadString(IDS_1000_1001_SAME);
        return false;
    }
    return WriteTableBlocks(*this, GroupWriter::G10, values, station);
}

bool CGroupTransfer::WriteGroup11(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G11, values, station);
}

bool CGroupTransfer::WriteGroup12(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G12, values, station);
}

// This is the group 13 entry in the writer table of RunInvWrite; the G13 variant below is not in
// that table.
bool CGroupTransfer::WriteGroup13Part1(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G13Part1, values, station);
}

bool CGroupTransfer::WriteGroup13(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G13, values, station);
}

bool CGroupTransfer::WriteGroupF(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::GF, values, station);
}
