/*
 * Builds the tab for F11 to F20, with the limits of F11 chosen by the project's drive model.
 * OnInitPage looks the model up through F11RangeOf, stores the two limits in the page and gives
 * them to the row. FilterMaximum reads the stored maximum later, so it depends on OnInitPage
 * having run.
 */
#include "PageF11.h"

#include "FrameState.h"
#include "SimpleGroupRules.h"
#include "StringIds.h"
#include "VoltageClass.h"

#include "ui_PageF11.h"

namespace {
constexpr int kRowF11 = 0;
constexpr int kTerminalFunctions = 19;

struct NamedRange {
    int model;
    CPageF11::F11Range range;
};

// Each text repeats its two numbers for display, so a changed limit needs both edited.
const NamedRange kNamedRanges[] = {
    {1205, {0.2f, 3.8f, "0.2~3.8"}},  {201, {0.3f, 6.8f, "0.3~6.8"}},   {202, {0.6f, 12.2f, "0.6~12.2"}},
    {203, {0.9f, 17.4f, "0.9~17.4"}}, {401, {0.2f, 3.2f, "0.2~3.2"}},   {402, {0.3f, 6.0f, "0.3~6.0"}},
    {403, {0.4f, 8.6f, "0.4~8.6"}},   {405, {0.7f, 13.6f, "0.7~13.6"}},
};

// Models the table does not name: from the smallest minimum to the largest maximum of the named
// models of the same voltage class, so a value no drive of that class takes is refused.
constexpr CPageF11::F11Range kClass100Range = {0.2f, 17.4f, "0.2~17.4"};
constexpr CPageF11::F11Range kClass400Range = {0.2f, 13.6f, "0.2~13.6"};

std::vector<PageRow> RowTable()
{
    // F11 begins with zero bounds; OnInitPage sets its check to the model's range.
    return {
        DecimalRow(11, SimpleRegister(11), 1034, 1, 0.0, 0.0, 0.0),
        ListRow(12, SimpleRegister(12), 1025, Items(IDS_TERMINAL_FUNCTIONS, kTerminalFunctions)),
        ListRow(13, SimpleRegister(13), 1026, Items(IDS_TERMINAL_FUNCTIONS, kTerminalFunctions)),
        ListRow(14, SimpleRegister(14), 1027, Items(IDS_TERMINAL_FUNCTIONS, kTerminalFunctions)),
        ListRow(15, SimpleRegister(15), 1028, Items(IDS_RELAY_FUNCTIONS, 23)),
        DecimalRow(16, SimpleRegister(16), 1035, 2, 599.0, 0.0, 599.0),
        DecimalRow(17, SimpleRegister(17), 1036, 2, 599.0, 0.0, 599.0),
        DecimalRow(18, SimpleRegister(18), 1037, 2, 599.0, 0.0, 599.0),
        ListRow(19, SimpleRegister(19), 1029, Items(IDS_RESTART_MODES, 2)),
        DecimalRow(20, SimpleRegister(20), 1038, 1, 6000.0, 0.0, 6000.0),
    };
}
} // namespace

CPageF11::CPageF11()
    : CParamPage(kSimpleGroup, RowTable(), SimpleGroupRules())
{
}

void CPageF11::SetupTemplate()
{
    Ui::CPageF11 ui;
    ui.setupUi(this);
}

CPageF11::F11Range CPageF11::F11RangeOf(int modelCode)
{
    // An exact model match comes before the voltage class: 203 gives 0.9 to 17.4, though its class
    // range would begin at 0.2.
    for (const NamedRange& named : kNamedRanges) {
        if (named.model == modelCode)
            return named.range;
    }
    return PageVoltageClass(modelCode) == 100 ? kClass100Range : kClass400Range;
}

void CPageF11::OnInitPage()
{
    const CFrameState* frame = FrameState();
    // Without a frame the model code is 0, which the table does not name, so the voltage class
    // reported for 0 decides the range.
    const F11Range range = F11RangeOf(frame ? frame->m_projectModel : 0);
    m_f11Minimum = range.minimum;
    m_f11Maximum = range.maximum;
    PageRow& row = m_rows[size_t(kRowF11)];
    row.Check(double(m_f11Minimum), double(m_f11Maximum));
    row.RangeText(kRangeStatic, range.text);
}

double CPageF11::FilterMaximum(int row) const
{
    // The margin covers float rounding: 3.8f widened to double is about 3.79999995, so a typed 3.8
    // would lie just above the bare maximum. At one decimal place, 0.001 does not admit the next
    // value, 3.9.
    return row == kRowF11 ? double(m_f11Maximum) + 0.001 : CParamPage::FilterMaximum(row);
}
