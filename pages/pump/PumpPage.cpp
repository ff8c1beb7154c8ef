/*
 * Runs the pump pages on top of the general parameter page, adding rows that switch between
 * decimal pressures and whole percentages. The form is not stored: PercentRow asks the frame's
 * flag on each call, and the overrides for loading, showing, typing, checking and converting
 * branch on its answer. Row values live as text in m_textValue, which the timer, when a page uses
 * it, keeps within the percentage limits. A single write passes the model and version gate before
 * its value is looked at.
 */
#include "PumpPage.h"

#include "AsciiDigits.h"
#include "FrameState.h"
#include "LeadingNumber.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "RowLabel.h"
#include "StringIds.h"
#include "ValueForms.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace {
// Model codes of the drives that the start-up probe found with pump firmware: the older series
// lies strictly between the two bases, the newer one above the second.
constexpr int kPumpSeries = 0x1100000;
constexpr int kNewPumpSeries = 0x1110000;
constexpr float kPumpVersion = 1.093f;
// These limits stay float like the version they are compared with. As a float 1.13 lies slightly
// below the double 1.13, so against a double limit a drive of exactly that version would fail.
constexpr float kGatedVersion = 1.10f;
constexpr float kNewGatedVersion = 1.13f;

CodeButtonRules PumpRules()
{
    CodeButtonRules rules;
    rules.readsRunning = false;
    rules.readsVersion = true;
    return rules;
}
} // namespace

CPumpPage::CPumpPage(std::vector<PageRow> rows, std::vector<UnitRow> unitRows, std::vector<int> fineRows, bool runsTimer)
    : CParamPage(kPumpGroup, std::move(rows), PumpRules())
    , m_unitRows(std::move(unitRows))
    , m_fineRows(std::move(fineRows))
    , m_runsTimer(runsTimer)
{
    // Only the interval is set here; OnInitPage starts the timer, so a page that is never
    // initialised does not tick.
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CPumpPage::OnTimer);
}

bool CPumpPage::UnitIsPercent()
{
    const CFrameState* frame = FrameState();
    // Without a frame the page takes the percentage form.
    return !frame || frame->m_pumpUnitPercent != 0;
}

const UnitRow* CPumpPage::UnitOf(int row) const
{
    for (const UnitRow& unit : m_unitRows) {
        if (unit.row == row)
            return &unit;
    }
    return nullptr;
}

// Null means either an ordinary row or a unit row showing pressures; in both cases the callers go
// on with the decimal handling.
const UnitRow* CPumpPage::PercentRow(int row) const
{
    return UnitIsPercent() ? UnitOf(row) : nullptr;
}

ParamEntry* CPumpPage::RowEntry(int row) const
{
    ParamEntry* entry = CParamPage::RowEntry(row);
    // The number is padded to two digits, so parameter 2 looks for "14-02"; an unpadded "14-2"
    // would also match the record of 14-20.
    const QString code = QString::asprintf("14-%02d", m_rows[size_t(row)].param);
    return entry && entry->codeAndName.startsWith(code) ? entry : nullptr;
}

void CPumpPage::OnInitPage()
{
    for (int r = 0; r < int(m_rows.size()); ++r) {
        // A row without a record of its own gets its bare code as label.
        if (!RowEntry(r)) {
            if (CRowLabel* label = Label(r))
                label->setText(QString::asprintf("14-%02d", m_rows[size_t(r)].param));
        }
    }
    ShowRangeTexts();
    if (m_runsTimer)
        m_timer.start();
}

void CPumpPage::ShowRangeTexts()
{
    const bool percent = UnitIsPercent();
    for (const UnitRow& unit : m_unitRows) {
        if (auto* text = findChild<QLabel*>(QStringLiteral("range%1").arg(unit.rangeStatic)))
            text->setText(QString::fromLatin1(percent ? unit.percentRange : unit.pressureRange));
    }
}

// Under percentages each unit row's member is rewritten as a whole number: with limits 1 to 100,
// "650.00" becomes "100" and, where the low clamp is on, "0" becomes "1". The range texts are
// renewed under either flag, since the unit can be changed outside this page.
void CPumpPage::OnTimer()
{
    ShowRangeTexts();
    if (UnitIsPercent()) {
        for (const UnitRow& unit : m_unitRows) {
            QString& member = m_textValue[size_t(unit.row)];
            int value = std::min(LeadingInt(member), unit.percentMax);
            if (unit.clampsLow)
                value = std::max(value, unit.percentMin);
            member = QString::asprintf("%d", value);
        }
    }
    UpdateData(false);
}

void CPumpPage::LoadRow(int row, const QString& setValue)
{
    // The base loads the decimal form first; a percentage row then replaces it with the leading
    // whole number of the same set value.
    CParamPage::LoadRow(row, setValue);
    if (PercentRow(row))
        m_textValue[size_t(row)] = QString::asprintf("%d", LeadingInt(setValue));
}

QString CPumpPage::RowText(int row) const
{
    if (PercentRow(row))
        return QString::asprintf("%d", LeadingInt(m_textValue[size_t(row)]));
    return CParamPage::RowText(row);
}

// Three conversions: a percentage goes out unscaled, so 50 gives 50; fine rows and unit rows under
// pressures are scaled and cut here; the remaining rows use the base's conversion.
quint16 CPumpPage::RegisterValue(int row, const QString& text) const
{
    if (PercentRow(row))
        return quint16(LeadingInt(text));
    if (std::find(m_fineRows.begin(), m_fineRows.end(), row) != m_fineRows.end() || UnitOf(row)) {
        const double scale = m_rows[size_t(row)].places == 1 ? 10.0 : 100.0;
        // The small addend makes up for binary fractions before the cut: 0.29 * 100 comes out just
        // under 29 and would be cut to 28, while 0.2901 * 100 gives 29. The largest pressure,
        // 650.00, gives 65000 and still fits 16 bits.
        return quint16(int((LeadingDecimal(text.toLatin1()) + 0.0001) * scale));
    }
    return CParamPage::RegisterValue(row, text);
}

double CPumpPage::FilterMaximum(int row) const
{
    if (const UnitRow* unit = PercentRow(row))
        return unit->percentMax;
    return CParamPage::FilterMaximum(row);
}

// In percentage form only digits pass, so a decimal point or a sign is refused. A number below
// percentMin is let through here and left to ValidatePage and CheckWrite.
bool CPumpPage::TypingRefused(int row, const QString& text) const
{
    const UnitRow* unit = PercentRow(row);
    if (!unit)
        return CParamPage::TypingRefused(row, text);
    for (QChar c : text) {
        if (!IsAsciiDigit(c))
            return true;
    }
    return LeadingInt(text) > unit->percentMax;
}

// Stops at the first row out of range; rows before it have already been rewritten in their
// standard form, for instance "5" as "5.00" with two places.
bool CPumpPage::ValidatePage()
{
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const PageRow& row = m_rows[size_t(r)];
        QString& member = m_textValue[size_t(r)];
        // This test comes first because a unit row is also a decimal row, and its pressure limits
        // would let 650 through as a percentage.
        if (const UnitRow* unit = PercentRow(r)) {
            const int value = LeadingInt(member);
            if (value < unit->percentMin || value > unit->percentMax) {
                ReportBeyondRange(r);
                return false;
            }
            member = QString::asprintf("%d", value);
        } else if (row.kind == RowKind::Decimal && row.Checked()) {
            const double value = LeadingDecimal(member.toLatin1());
            if (!InRange(value, row.checkMin, row.checkMax)) {
                ReportBeyondRange(r);
                return false;
            }
            member = row.places == 1 ? QString::asprintf("%.1f", value) : QString::asprintf("%.2f", value);
        }
    }
    return true;
}

bool CPumpPage::IsGatedParam(int param)
{
    return param >= 74 && param <= 77;
}

// An older-series drive needs 1.093 for any parameter and 1.10 for a gated one; a newer one needs
// 1.13 for the gated ones only. A model in neither series, such as 0 or exactly 0x1110000, passes
// for ordinary parameters and fails for gated ones.
bool CPumpPage::PassesGate(int param, int model, float version)
{
    const bool olderSeries = model > kPumpSeries && model < kNewPumpSeries;
    if (olderSeries && version < kPumpVersion)
        return false;
    if (!IsGatedParam(param))
        return true;
    return (model > kNewPumpSeries && version >= kNewGatedVersion) || (olderSeries && version >= kGatedVersion);
}

bool CPumpPage::CheckWrite(int row, quint8 station)
{
    const CFrameState* frame = FrameState();
    const CM380Doc* doc = Document();
    // Without a frame the model is 0, which blocks the gated rows; without a document the version
    // is 0, which an older-series model fails on every row.
    const int model = frame ? frame->m_projectModel : 0;
    const float version = doc ? doc->m_driveVersion : 0.0f;
    if (!PassesGate(m_rows[size_t(row)].param, model, version)) {
        ShowMessage(LoadString(IDS_PUMP_VERSION));
        return false;
    }
    // A percentage row is judged by its own limits and does not reach the base's check.
    const UnitRow* unit = PercentRow(row);
    if (!unit)
        return CParamPage::CheckWrite(row, station);
    const int value = LeadingInt(m_textValue[size_t(row)]);
    if (value < unit->percentMin || value > unit->percentMax) {
        ReportBeyondRange(row);
        return false;
    }
    return true;
}
