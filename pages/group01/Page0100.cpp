/*
 * Describes rows 01-00 to 01-09 to the shared parameter page and adds the checks that depend on
 * the model or the drive. Initialising picks the voltage range from the project's model and gives
 * the edits to the click tracker. A single write from 01-02 on first needs the right curve number
 * in the drive, then the base page's approval, and from 01-04 on also the right order against
 * neighbouring points read from the drive. The first check that fails stops the write.
 */
#include "Page0100.h"

#include "FrameState.h"
#include "LinkTexts.h"
#include "MessageService.h"
#include "ModelVoltage.h"
#include "PageRegisterRead.h"

#include "ui_Page0100.h"

#include <QLineEdit>
#include <optional>

namespace {
constexpr unsigned kCustomCurve = 7;
constexpr int kMaxVoltageRow = 1;
constexpr int kFirstPointRow = 2;
constexpr int kFirstOrderedRow = 4;

// The parameters run from 0 to 9 without a gap, so a row's index equals its parameter number. The
// row constants above and the indexing of kOrder rely on that.
std::vector<PageRow> RowTable()
{
    return {
        IntegerRow(0, 0x0100, 1034, 1, 7).Exchange(1, 7).NoRun(),
        DecimalRow(1, 0x0101, 1035, 1, 264.0, 170.0, 264.0).RangeText(1075, "170.0~264.0").NoRun(),
        DecimalRow(2, 0x0102, 1036, 2, 599.0, 0.2, 599.0).RangeText(1076, "0.20~599.00").NoRun(),
        DecimalRow(3, 0x0103, 1037, 1, 100.0, 0.0, 100.0).NoRun(),
        DecimalRow(4, 0x0104, 1038, 2, 599.0, 0.1, 599.0).RangeText(1077, "0.10~599.00").NoRun(),
        DecimalRow(5, 0x0105, 1039, 1, 100.0, 0.0, 100.0).NoRun(),
        DecimalRow(6, 0x0106, 1040, 2, 599.0, 0.1, 599.0).RangeText(1078, "0.10~599.00").NoRun(),
        DecimalRow(7, 0x0107, 1041, 1, 100.0, 0.0, 100.0).NoRun(),
        DecimalRow(8, 0x0108, 1042, 2, 599.0, 0.1, 599.0).RangeText(1079, "0.10~599.00").NoRun(),
        DecimalRow(9, 0x0109, 1043, 1, 100.0, 0.0, 100.0).NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsVersion = true;
    return rules;
}

bool FourHundredVoltRange()
{
    // Without a frame state the answer is false, so the page falls back to the 170.0 to 264.0
    // range.
    const CFrameState* frame = FrameState();
    return frame && IsFourHundredVoltModel(frame->m_projectModel);
}

using Reader = std::optional<OneRegister>;

// A point that must stay in order with its neighbours on the drive: the value p it sends must be
// at least the lower neighbour and at most the upper one (none where a reader is empty).
struct OrderRule {
    Reader upper;
    Reader lower;
    const char* message;
};

// By row, from 01-04.
const OrderRule kOrder[] = {
    {std::nullopt, OneRegister::Param0106, "when 01-04>=01-06,the parameter can be writed into inverter!"},
    {std::nullopt, OneRegister::Param0107, "when 01-05>=01-07,the parameter can be writed into inverter!"},
    {OneRegister::Param0104, OneRegister::Param0108,
     "when 01-04>=01-06>=01-08,the parameter can be writed into inverter!"},
    {OneRegister::Param0105, OneRegister::Param0109,
     "when 01-05>=01-07>=01-09,the parameter can be writed into inverter!"},
    {OneRegister::Param0106, std::nullopt, "when 01-06>=01-08,the parameter can be writed into inverter!"},
    {OneRegister::Param0107, std::nullopt, "when 01-07>=01-09,the parameter can be writed into inverter!"},
};
} // namespace

CPage0100::CPage0100()
    : CParamPage(1, RowTable(), Rules())
{
}

void CPage0100::SetupTemplate()
{
    Ui::CPage0100 ui;
    ui.setupUi(this);
}

void CPage0100::OnInitPage()
{
    // Both branches set the limits and the text, so the result never depends on what the row held
    // before.
    PageRow& row = m_rows[kMaxVoltageRow];
    if (FourHundredVoltRange()) {
        row.Check(323.0, 528.0);
        row.rangeText = "323.0~528.0";
    } else {
        row.Check(170.0, 264.0);
        row.rangeText = "170.0~264.0";
    }
    std::vector<QLineEdit*> edits;
    for (int id = 1034; id <= 1043; ++id)
        edits.push_back(Edit(id));
    m_tracker.SetEdits(edits);
    installEventFilter(this);
}

double CPage0100::FilterMaximum(int row) const
{
    // The typing limit must follow the model as the checked range does; the table's fixed 264.0
    // would otherwise stand in the way of typing 400.0 on a model that allows 528.0.
    if (row == kMaxVoltageRow)
        return FourHundredVoltRange() ? 528.0 : 264.0;
    return CParamPage::FilterMaximum(row);
}

bool CPage0100::ReadParam(quint8 station, unsigned* value)
{
    return ReadPageRegister(0x0100, station, false, value);
}

bool CPage0100::DriveCurveIsCustom(quint8 station)
{
    unsigned curve = 0;
    if (!ReadParam(station, &curve))
        return false;
    if (curve != kCustomCurve) {
        ShowMessage(QStringLiteral("when 01-00=7,the parameter can be writed into inverter!"));
        return false;
    }
    return true;
}

bool CPage0100::CheckWrite(int row, quint8 station)
{
    // This asks the drive, not the edit of 01-00 on the page: a 7 chosen here but not yet written
    // does not open the points.
    if (row >= kFirstPointRow && !DriveCurveIsCustom(station))
        return false;
    if (!CParamPage::CheckWrite(row, station))
        return false;
    if (row < kFirstOrderedRow)
        return true;
    // Row 4 takes entry 0 and row 9 entry 5, so kOrder needs exactly one entry per row from 01-04
    // on.
    const OrderRule& rule = kOrder[row - kFirstOrderedRow];
    const int p = int(RegisterValue(row, RowText(row)));
    CFrameState* frame = FrameState();
    bool inOrder = true;
    for (Reader read : {rule.upper, rule.lower}) {
        if (!read)
            continue;
        unsigned neighbour = 0;
        if (!frame->ReadOne(*read, station, &neighbour)) {
            ShowMessage(LinkResultText(ERR_COMM));
            return false;
        }
        // Equal values pass. For 01-06, with 5000 read from 01-04 and 300 from 01-08, a p of 5000
        // or 300 is accepted and 5001 or 299 refused. The loop goes on after a mismatch, so a
        // failed read of the second neighbour is reported instead of the order.
        inOrder = inOrder && (read == rule.upper ? p <= int(neighbour) : p >= int(neighbour));
    }
    if (!inOrder) {
        ShowMessage(QString::fromLatin1(rule.message));
        return false;
    }
    return true;
}

bool CPage0100::PreTranslateMessage(QObject* watched, QEvent* event)
{
    if (CParamPage::PreTranslateMessage(watched, event))
        return true;
    // The tracker sees only events the base page has not consumed.
    m_tracker.Track(event);
    return false;
}
