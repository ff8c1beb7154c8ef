// A page's data exchange with its edits, its typing filters and its range check.
#include "ParamPage.h"
#include "StringIds.h"

#include "AsciiDigits.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "ValueForms.h"

#include <QLineEdit>
#include <climits>

namespace {
// Matches the blanks of C's isspace in the "C" locale, so a Unicode blank such as U+00A0 makes the
// number invalid.
bool IsCBlank(QChar c)
{
    return c == QLatin1Char(' ') || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
}

// The whole text as one integer in the data exchange's way: blanks around it, one sign (none
// when unsigned), at least one digit, nothing else; false for anything else or beyond int.
bool ParseExchangeInt(const QString& text, bool isUnsigned, long long* value)
{
    int i = 0;
    while (i < text.size() && IsCBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        if (negative && isUnsigned)
            return false;
        ++i;
    }
    // Remembered so that blanks or a lone sign, which leave i here, are told apart from a number.
    const int digitsStart = i;
    long long v = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        v = v * 10 + (text[i].unicode() - '0');
        // Tested after each digit, so v stays at or below 4294967295 before the next
        // multiplication and a long digit string cannot overflow long long.
        if (v > (long long)UINT_MAX)
            return false;
    }
    if (i == digitsStart)
        return false;
    while (i < text.size() && IsCBlank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    // The sign goes on before the int test because the limits differ: "-2147483648" passes while
    // "2147483648" is refused for a signed row.
    v = negative ? -v : v;
    if (!isUnsigned && (v < INT_MIN || v > INT_MAX))
        return false;
    *value = v;
    return true;
}
} // namespace

// Moves the edit rows between controls and members, true reading the edits and false writing them.
// Reading stops at the first row that fails, so the rows behind it keep their old members.
// m_exchanging is set meanwhile, so that the setText calls do not start the typing filters.
bool CParamPage::UpdateData(bool saveAndValidate)
{
    m_exchanging = true;
    bool ok = true;
    for (int r = 0; r < int(m_rows.size()) && ok; ++r) {
        const PageRow& row = m_rows[size_t(r)];
        if (row.kind != RowKind::Integer && row.kind != RowKind::Decimal && row.kind != RowKind::Text)
            continue;
        QLineEdit* edit = Edit(row.Control());
        if (!edit)
            continue;
        if (saveAndValidate) {
            ok = ReadMember(r, edit);
        } else {
            const QString text = row.kind == RowKind::Integer ? QString::asprintf("%d", m_intValue[size_t(r)])
                                                              : m_textValue[size_t(r)];
            // As the framework does, an edit that already shows the text is left alone.
            if (edit->text() != text)
                edit->setText(text);
        }
    }
    m_exchanging = false;
    return ok;
}

// Decimal and text rows are taken over as typed, without a check; the filters and ValidatePage
// judge them later. An integer that does not parse leaves its member unchanged.
bool CParamPage::ReadMember(int r, QLineEdit* edit)
{
    const PageRow& row = m_rows[size_t(r)];
    if (row.kind != RowKind::Integer) {
        m_textValue[size_t(r)] = edit->text();
        return true;
    }
    long long value = 0;
    if (!ParseExchangeInt(edit->text(), row.isUnsigned, &value)) {
        FailExchange(edit, LoadString(row.isUnsigned ? IDS_PARSE_UINT : IDS_PARSE_INT));
        return false;
    }
    // Stored before the bounds test, so a number outside the bounds stays in the member even
    // though the exchange fails. IntegerFilter relies on its own saved copy to undo that.
    m_intValue[size_t(r)] = int(value);
    if (row.exchangeBounds && (value < row.exchangeLo || value > row.exchangeHi)) {
        FailExchange(edit, LoadString(IDS_PARSE_INT_RANGE).arg(row.exchangeLo).arg(row.exchangeHi));
        return false;
    }
    return true;
}

void CParamPage::FailExchange(QLineEdit* edit, const QString& prompt)
{
    // UpdateData clears the flag only after this method returns, so it is cleared here already;
    // otherwise text changed while the message is up would pass the filters by.
    m_exchanging = false;
    ShowMessage(prompt, MB_OK, MB_ICONWARNING);
    edit->setFocus();
    edit->selectAll();
}

void CParamPage::BindFilters()
{
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const PageRow& row = m_rows[size_t(r)];
        if (!row.filter)
            continue;
        // The lambda keeps the row's index, so the order of m_rows must not change once the
        // filters are bound.
        if (QLineEdit* edit = Edit(row.Control()))
            connect(edit, &QLineEdit::textChanged, this, [this, r] { OnChangeValue(r); });
    }
}

void CParamPage::OnChangeValue(int row)
{
    // The page's own exchange raises no filter.
    if (m_exchanging)
        return;
    if (m_rows[size_t(row)].kind == RowKind::Decimal)
        DecimalFilter(row);
    else
        IntegerFilter(row);
}

// Undoes a keystroke that makes the number invalid or takes it outside the filter limits. With
// limits 0 to 100 and 12 in the member, typing 3 gives 123; the member returns to 12 and the edit
// is rewritten from it.
void CParamPage::IntegerFilter(int row)
{
    const PageRow& r = m_rows[size_t(row)];
    const int kept = m_intValue[size_t(row)];
    const QLineEdit* edit = Edit(r.Control());
    // An edit emptied while typing is left alone, and the member keeps its last number.
    if (!edit || edit->text().isEmpty())
        return;
    const bool ok = UpdateData(true);
    const int value = m_intValue[size_t(row)];
    if (!ok || value < r.filterLo || value > r.filterHi) {
        m_intValue[size_t(row)] = kept;
        UpdateData(false);
    }
}

double CParamPage::FilterMaximum(int row) const
{
    return m_rows[size_t(row)].filterMax;
}

void CParamPage::DecimalFilter(int row)
{
    // A reference, so UpdateData(true) changes it in place; the copy must be taken before that
    // call to hold the text from before the keystroke.
    QString& member = m_textValue[size_t(row)];
    const QString copy = member;
    if (!UpdateData(true))
        return;
    if (!member.isEmpty() && TypingRefused(row, member)) {
        member = copy;
        UpdateData(false);
    }
    const PageRow& r = m_rows[size_t(row)];
    const int places = r.typingPlaces >= 0 ? r.typingPlaces : r.places;
    const int point = member.indexOf(QLatin1Char('.'));
    // Counts the characters behind the point: "1.234" has 5 - 1 - 1 = 3, and with 2 places allowed
    // the last one is cut, leaving "1.23".
    if (point >= 0 && member.size() - point - 1 > places) {
        member.chop(1);
        UpdateData(false);
    }
}

bool CParamPage::TypingRefused(int row, const QString& text) const
{
    // front() needs a text that is not empty, which DecimalFilter checks first. ".5" and "1.2.3"
    // are refused here, and a minus sign fails the digit test below.
    bool refused = text.front() == QLatin1Char('.') || text.count(QLatin1Char('.')) > 1
                   || LeadingDecimal(text.toLatin1()) > FilterMaximum(row);
    for (QChar c : text)
        refused = refused || (!IsAsciiDigit(c) && c != QLatin1Char('.'));
    return refused;
}

bool CParamPage::InRange(double value, double minimum, double maximum)
{
    // The margin of 0.000001 lets a value at either limit pass despite rounding in binary
    // fractions. A NaN limit makes the result false for every value.
    return minimum - 0.000001 < value && value < maximum + 0.000001;
}

void CParamPage::ReportBeyondRange(int row)
{
    if (QLineEdit* edit = Edit(m_rows[size_t(row)].Control())) {
        edit->setFocus();
        edit->selectAll();
    }
    ShowMessage(LoadString(IDS_BEYOND_RANGE), MB_OK, MB_ICONWARNING);
}

// Judges the members, not the edits, so UpdateData(true) must have run before. The first row out
// of range gets the focus and ends the check.
bool CParamPage::ValidatePage()
{
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const PageRow& row = m_rows[size_t(r)];
        if (!row.Checked())
            continue;
        if (row.kind == RowKind::Decimal) {
            const double value = LeadingDecimal(m_textValue[size_t(r)].toLatin1());
            if (!InRange(value, row.checkMin, row.checkMax)) {
                ReportBeyondRange(r);
                return false;
            }
            // The member now holds the text made from the number that was checked; the edit keeps
            // its typed text until the next UpdateData(false).
            m_textValue[size_t(r)] = DecimalText(r, value);
        } else if (row.kind == RowKind::Integer) {
            const int value = m_intValue[size_t(r)];
            if (value < row.checkMin || value > row.checkMax) {
                ReportBeyondRange(r);
                return false;
            }
        }
    }
    return true;
}
