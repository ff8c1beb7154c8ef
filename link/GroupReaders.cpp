// The group readers: one read request per block of a group, each value stored as its display
// text in the read column.
#include "GroupTransfer.h"

#include "DriveRegisters.h"
#include "FrameState.h"
#include "GroupBlocks.h"
#include "InverterLink.h"
#include "LinkTexts.h"
#include "M380Doc.h"
#include "ModbusFrames.h"

namespace {

// Puts the registers of one reply into the read column, formatted by the block's forms.
void StoreBlock(std::vector<ParamGroup>& groups, int group, const ReadBlockLayout& block, const quint8* reply)
{
    // The group list may be shorter than the group number; the values are then dropped and the
    // read still counts as done.
    if (group >= int(groups.size()))
        return;
    std::vector<ParamEntry>& entries = groups[size_t(group)].entries;
    for (int i = 0; i < block.Count(); ++i) {
        // A definition file may end a group below a block's last register; such a value has no
        // entry to go to and is dropped.
        const size_t number = size_t(block.start + i);
        // The reply counts from 0 and the entries by parameter number: in the block of group 04
        // that starts at 11, register 0 goes to entry 11.
        if (number < entries.size())
            entries[number].readValue = FormatRegister(block.forms[size_t(i)], ReplyRegister(reply, i));
    }
}

} // namespace

// Takes the frame's link at the time of the call; a missing link is reported as a failure by the
// overload below.
bool CGroupTransfer::ReadGroup(int group, int station, std::vector<ParamGroup>* groups, QString& error)
{
    return ReadGroup(FrameState()->Link(), group, station, groups, error);
}

bool CGroupTransfer::ReadGroup(CInverterLink* link, int group, int station, std::vector<ParamGroup>* groups,
                               QString& error)
{
    // A group number without blocks sends nothing and returns true, so true alone does not prove
    // that a station answered.
    for (const ReadBlockLayout& block : GroupReadBlocks(group)) {
        quint8 request[kReadRequestLength] = {};
        quint8 reply[CSerial::kMaxFrameLength] = {};
        // For the second block of group 03 this asks for 4 registers from 3 x 256 + 6 = 0x0306.
        BuildReadRequest(quint8(station), ParamRegister(group, block.start), quint16(block.Count()), request);
        // The expected reply length follows from the register count, so the block's forms must
        // match what is asked for. A null link gives ERR_COMM without a request.
        const ErrType result = link ? link->CommandSend(request, kReadRequestLength, reply, ReadReplyLength(block.Count()))
                                    : ERR_COMM;
        if (result != ERR_OK) {
            error = LinkResultText(result);
            return false;
        }
        // Must come before the values are stored, because an exception reply carries a code where
        // the register data would be.
        if (IsExceptionReply(reply, kFuncReadHolding)) {
            error = DriveExceptionText(ExceptionCode(reply));
            return false;
        }
        // Stored block by block, so a failure in a later block leaves new values beside old ones
        // in the same group.
        if (groups)
            StoreBlock(*groups, group, block, reply);
    }
    return true;
}

bool CGroupTransfer::ReadGroupIntoCurrentDoc(int group, int station)
{
    CM380Doc* doc = g_pCurrentDoc;
    // Without a current document the station is still read and the result still tells whether it
    // answered; the values go nowhere. ReadGroup sets the error text on failure and leaves it
    // alone on success.
    return ReadGroup(group, station, doc ? &doc->m_groups : nullptr, FrameState()->m_lastError);
}

// The readers for one group each fix the number, which picks the read blocks, the register high
// byte and the group of the document alike.
bool CGroupTransfer::ReadGroup00(int station) { return ReadGroupIntoCurrentDoc(0, station); }
bool CGroupTransfer::ReadGroup01(int station) { return ReadGroupIntoCurrentDoc(1, station); }
bool CGroupTransfer::ReadGroup02(int station) { return ReadGroupIntoCurrentDoc(2, station); }
bool CGroupTransfer::ReadGroup03(int station) { return ReadGroupIntoCurrentDoc(3, station); }
bool CGroupTransfer::ReadGroup04(int station) { return ReadGroupIntoCurrentDoc(4, station); }
bool CGroupTransfer::ReadGroup05(int station) { return ReadGroupIntoCurrentDoc(5, station); }
bool CGroupTransfer::ReadGroup06(int station) { return ReadGroupIntoCurrentDoc(6, station); }
bool CGroupTransfer::ReadGroup07(int station) { return ReadGroupIntoCurrentDoc(7, station); }
bool CGroupTransfer::ReadGroup08(int station) { return ReadGroupIntoCurrentDoc(8, station); }
bool CGroupTransfer::ReadGroup09(int station) { return ReadGroupIntoCurrentDoc(9, station); }
bool CGroupTransfer::ReadGroup10(int station) { return ReadGroupIntoCurrentDoc(10, station); }
bool CGroupTransfer::ReadGroup11(int station) { return ReadGroupIntoCurrentDoc(11, station); }
bool CGroupTransfer::ReadGroup12(int station) { return ReadGroupIntoCurrentDoc(12, station); }
bool CGroupTransfer::ReadGroup13(int station) { return ReadGroupIntoCurrentDoc(13, station); }
// F is read as group 14, so its registers start at 14 x 256 = 0x0E00.
bool CGroupTransfer::ReadGroupF(int station) { return ReadGroupIntoCurrentDoc(kSimpleGroup, station); }
