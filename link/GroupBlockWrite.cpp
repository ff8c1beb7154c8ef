// One block of a group write (function 0x10) and the failure text of a group write.
#include "GroupTransfer.h"

#include "DriveRegisters.h"
#include "FrameState.h"
#include "GroupWriteSteps.h"
#include "InverterLink.h"
#include "LinkTexts.h"
#include "ModbusFrames.h"
#include "ParamStore.h"
#include "WrittenParams.h"

namespace {

// The request buffer of a block write holds 100 bytes, so 45 registers at most.
constexpr int kBlockRequestBuffer = 100;
// The 9 bytes are station, function, start register (2), register count (2), byte count and CRC
// (2); (100 - 9) / 2 rounds down to 45.
constexpr int kMaxBlockRegisters = (kBlockRequestBuffer - 9) / 2;
constexpr int kBlockReplyBuffer = 10;

// Group numbers come without a leading zero, and the simple group as F instead of its number.
QString WriteFailureText(quint8 station, int group, const QString& reason)
{
    const QString groupText = group == kSimpleGroup ? QStringLiteral("F") : QString::number(group);
    return StationNumText(station) + QStringLiteral(":write parameter group ") + groupText
           + QLatin1Char(' ') + reason;
}

} // namespace

bool CGroupTransfer::WriteBlock(const RegisterValues& registers, int station, int group, int start, int count)
{
    CFrameState& frame = *FrameState();
    const quint8 stationByte = quint8(station);
    // Checked before anything is built, since the request buffer and the 50 register values are
    // both fixed in size: start 40 with count 11 would reach 51 and is refused. The caller sees
    // the same text as for a failed communication.
    if (start < 0 || count < 1 || count > kMaxBlockRegisters || start + count > int(registers.size())) {
        frame.m_lastError = WriteFailureText(stationByte, group, LinkResultText(ERR_COMM));
        return false;
    }
    quint8 request[kBlockRequestBuffer] = {};
    quint8 reply[kBlockReplyBuffer] = {};
    const quint32 length = BuildWriteMultipleRequest(stationByte, ParamRegister(group, start),
                                                     registers.data() + start, count, request);
    CInverterLink* link = frame.Link();
    const ErrType result = link ? link->CommandSend(request, length, reply, kWriteReplyLength) : ERR_COMM;
    if (result != ERR_OK) {
        frame.m_lastError = WriteFailureText(stationByte, group, LinkResultText(result));
        return false;
    }
    // The exchange itself worked here, but the drive refused the write, so the text comes from its
    // exception code.
    if (IsExceptionReply(reply, kFuncWriteMultiple)) {
        frame.m_lastError = WriteFailureText(stationByte, group, DriveExceptionText(ExceptionCode(reply)));
        return false;
    }
    // Noted after the drive has accepted the block, so a refused or unanswered block is not
    // recorded as written.
    CWrittenParamsRecorder::NoteBlock(group, start, count);
    return true;
}

// The index is not checked against the writer's table; callers keep it below the table's size.
bool WriteTableBlock(CGroupTransfer& transfer, GroupWriter writer, size_t index, const GroupValues& values,
                     int station)
{
    const WriteBlockLayout& block = GroupWriteBlocks(writer)[index];
    // Indexed by parameter number like the texts; places outside the block stay 0 and are not
    // sent.
    RegisterValues registers{};
    for (int i = 0; i < block.Count(); ++i) {
        const size_t number = size_t(block.start + i);
        // The kind counts from the block's start, the value from the group's: in the second block
        // of group 08, which starts at 10, i = 3 converts the text of 08-13 as tenths.
        registers[number] = ToRegister(block.kinds[size_t(i)], values[number]);
    }
    return transfer.WriteBlock(registers, station, WriterGroup(writer), block.start, block.Count());
}

bool WriteTableBlocks(CGroupTransfer& transfer, GroupWriter writer, const GroupValues& values, int station,
                      size_t first)
{
    // A writer that has sent its first block itself passes 1, as group 02 does. With no blocks
    // left the result is true.
    for (size_t i = first; i < GroupWriteBlocks(writer).size(); ++i) {
        if (!WriteTableBlock(transfer, writer, i, values, station))
            return false;
    }
    return true;
}
