/*
 * Builds the page for 10-00 to 10-09 and keeps its two source settings from being equal. The row
 * table gives CParamPage the lists, bounds and run restrictions. BeforeSend adds the one rule the
 * table cannot express, because it depends on a second register of the drive, which ReadParam
 * fetches.
 */
#include "Page1000.h"

#include "DriveRegisters.h"
#include "MessageService.h"
#include "PageRegisterRead.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include "ui_Page1000.h"

namespace {
constexpr int kGroup = 10;
constexpr int kTargetSourceRow = 0;
constexpr int kFeedbackSourceRow = 1;

std::vector<PageRow> RowTable()
{
    return {
        ListRow(0, 0x0A00, 1025, Items(IDS_TARGET_SOURCES_10, 6)),
        ListRow(1, 0x0A01, 1026, Items(IDS_FEEDBACK_SOURCES, 4)),
        DecimalRow(2, 0x0A02, 1034, 1, 100.0, 0.0, 100.0),
        ListRow(3, 0x0A03, 1027, Items(IDS_PID_MODES, 5)).NoRun(),
        DecimalRow(4, 0x0A04, 1035, 2, 10.0, 0.0, 10.0).NoRun(),
        DecimalRow(5, 0x0A05, 1036, 2, 10.0, 0.0, 10.0).RangeText(1075, "0.00~10.00").NoRun(),
        DecimalRow(6, 0x0A06, 1037, 1, 100.0, 0.0, 100.0).NoRun(),
        DecimalRow(7, 0x0A07, 1038, 2, 10.0, 0.0, 10.0).NoRun(),
        ListRow(8, 0x0A08, 1028, Items(IDS_OUTPUT_SIGNS, 2)).NoRun(),
        IntegerRow(9, 0x0A09, 1039, 0, 109).Exchange(0, 109).NoRun(),
    };
}
} // namespace

CPage1000::CPage1000()
    : CParamPage(10, RowTable(), CodeButtonRules())
{
}

void CPage1000::SetupTemplate()
{
    Ui::CPage1000 ui;
    ui.setupUi(this);
}

// Returning false stops the write. Rows other than the two sources pass without a read; row index
// and parameter number agree here because the table starts at 10-00.
bool CPage1000::BeforeSend(int row, const QString& text, quint8 station)
{
    if (row != kTargetSourceRow && row != kFeedbackSourceRow)
        return true;
    // The drive's own value of the other source, never the project's.
    QString other;
    // A failed read refuses the write, since the two sources could not be compared.
    if (!ReadParam(row == kTargetSourceRow ? 1 : 0, station, other))
        return false;
    // Both sides are plain decimal text: with 2 in the drive's 10-01, sending "2" to 10-00 is
    // refused, while "3" goes on.
    if (text == other) {
        ShowMessage(LoadString(IDS_1000_1001_SAME));
        return false;
    }
    return true;
}

bool CPage1000::ReadParam(int index, quint8 station, QString& out)
{
    unsigned value = 0;
    if (!ReadPageRegister(ParamRegister(kGroup, index), station, true, &value))
        return false;
    out = QString::asprintf("%d", int(value));
    return true;
}
