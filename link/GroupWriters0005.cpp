// Group writers of groups 00 to 05. Groups 00, 01 and 02 check values against each other or
// against the drive before they send; groups 03 to 05 send their blocks in order.
#include "GroupTransfer.h"

#include "FrameState.h"
#include "GroupWriteSteps.h"
#include "LeadingNumber.h"
#include "LinkTexts.h"

namespace {


// A failed drive read of a check leaves this text.
QString CheckReadFailure()
{
    return LinkResultText(ERR_COMM);
}

// One of 01-04 to 01-09, written alone after the drive's current values of its neighbours in
// its chain (01-04 >= 01-06 >= 01-08 and 01-05 >= 01-07 >= 01-09) allow it.
struct ChainStep {
    int number;
    int upper;  // neighbour the new value may not exceed, -1 for none; read first
    int lower;  // neighbour the new value may not fall below, -1 for none
    const char* message;
};

constexpr ChainStep kChain[] = {
    {4, -1, 6, "when 01-04>=01-06,the parameter can be writed into inverter!"},
    {5, -1, 7, "when 01-05>=01-07,the parameter can be writed into inverter!"},
    {6, 4, 8, "when 01-04>=01-06>=01-08,the parameter can be writed into inverter!"},
    {7, 5, 9, "when 01-05>=01-07>=01-09,the parameter can be writed into inverter!"},
    {8, 6, -1, "when 01-06>=01-08,the parameter can be writed into inverter!"},
    {9, 7, -1, "when 01-07>=01-09,the parameter can be writed into inverter!"},
};

// The register of chain parameter 01-04 to 01-09.
OneRegister ChainRegister(int number)
{
    return OneRegister(int(OneRegister::Param0104) + number - 4);
}

// Block index of a chain parameter in the group 01 table: 01-00/01, 01-02/03, then one each.
size_t ChainBlock(int number)
{
    return size_t(number - 2);
}

// False with the step's text when the drive's neighbours forbid the new value.
bool CheckChainStep(CFrameState& frame, const ChainStep& step, quint16 newValue, quint8 station)
{
    unsigned upper = 0;
    unsigned lower = 0;
    if ((step.upper >= 0 && !frame.ReadOne(ChainRegister(step.upper), station, &upper))
        || (step.lower >= 0 && !frame.ReadOne(ChainRegister(step.lower), station, &lower))) {
        frame.m_lastError = CheckReadFailure();
        return false;
    }
    if ((step.upper >= 0 && newValue > upper) || (step.lower >= 0 && newValue < lower)) {
        frame.m_lastError = QString::fromLatin1(step.message);
        return false;
    }
    return true;
}

} // namespace

bool CGroupTransfer::WriteGroup00(const GroupValues& values, int station)
{
    CFrameState& frame = *FrameState();
    if (values[2] == values[3]) {
        frame.m_lastError = QStringLiteral("The value of parameter %1 and %2 can't be the same!")
                                .arg(QStringLiteral("00-02"), QStringLiteral("00-03"));
        return false;
    }
    if (values[5] == values[6]) {
        frame.m_lastError = QStringLiteral("The value of parameter 00-05 and 00-06 can't be same!");
        return false;
    }
    if (!frame.ReadRunSource(quint8(station))) {
        frame.m_lastError = CheckReadFailure();
        return false;
    }
    if (!WriteTableBlock(*this, GroupWriter::G00, 0, values, station))
        return false;
    frame.m_runSource = LeadingInt(values[2]);
    return WriteTableBlock(*this, GroupWriter::G00, 1, values, station);
}

bool CGroupTransfer::WriteGroup01(const GroupValues& values, int station)
{
    CFrameState& frame = *FrameState();
    if (!WriteTableBlock(*this, GroupWriter::G01, 0, values, station))
        return false;
    // 01-02 to 01-09 go to the drive only while 01-00 is 7.
    if (LeadingInt(values[0]) == 7) {
        if (!WriteTableBlock(*this, GroupWriter::G01, 1, values, station))
            return false;
        for (const ChainStep& step : kChain) {
            const WriteBlockLayout& block = GroupWriteBlocks(GroupWriter::G01)[ChainBlock(step.number)];
            const quint16 newValue = ToRegister(block.kinds[0], values[size_t(step.number)]);
            if (!CheckChainStep(frame, step, newValue, quint8(station))
                || !WriteTableBlock(*this, GroupWriter::G01, ChainBlock(step.number), values, station))
                return false;
        }
    }
    return WriteTableBlock(*this, GroupWriter::G01, GroupWriteBlocks(GroupWriter::G01).size() - 1, values, station);
}

bool CGroupTransfer::WriteGroup02(const GroupValues& values, int station)
{
    CFrameState& frame = *FrameState();
    const QString orderMessage = QStringLiteral("The value of 02-00 must be less than the value of 02-01!");
    const std::vector<WriteBlockLayout>& blocks = GroupWriteBlocks(GroupWriter::G02);

    unsigned drive0201 = 0;
    if (!frame.ReadOne(OneRegister::Param0201, quint8(station), &drive0201)) {
        frame.m_lastError = CheckReadFailure();
        return false;
    }
    if (ToRegister(blocks[0].kinds[0], values[0]) >= drive0201) {
        frame.m_lastError = orderMessage;
        return false;
    }
    if (!WriteTableBlock(*this, GroupWriter::G02, 0, values, station))
        return false;

    unsigned drive0200 = 0;
    if (!frame.ReadOne(OneRegister::Param0200, quint8(station), &drive0200)) {
        frame.m_lastError = CheckReadFailure();
        return false;
    }
    if (ToRegister(blocks[1].kinds[0], values[1]) < drive0200) {
        frame.m_lastError = orderMessage;
        return false;
    }
    return WriteTableBlocks(*this, GroupWriter::G02, values, station, 1);
}

bool CGroupTransfer::WriteGroup03(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G03, values, station);
}

bool CGroupTransfer::WriteGroup04(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G04, values, station);
}

bool CGroupTransfer::WriteGroup05(const GroupValues& values, int station)
{
    return WriteTableBlocks(*this, GroupWriter::G05, values, station);
}
