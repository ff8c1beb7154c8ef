#pragma once
// One row of a parameter page's table: what it shows, how it is typed, checked and written.
// Pages build their tables with the row makers below (see ParamPage.h).
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <vector>

enum class RowKind {
    List,      // combo, value = item index; commit "%d"; register atoi
    Integer,   // edit with an int member; commit "%d"; register atoi
    Decimal,   // edit with a text member; commit "%.1f" / "%.2f"; register (v + 0.001) x 10^places
    Digits,    // one combo per character (bits or octal digits), joined; register in that base
    Text,      // disabled edit, the set value as stored; commit the member text; register atoi
    ResetCode  // combo of the reset codes, value = the code text; register atoi; the group
               // transmit sends "0000" unless the user chose a code in this opening
};

struct PageRow {
    int param = 0;                  // parameter number in the group
    quint16 reg = 0;                // register the code button writes
    std::vector<int> controls;      // combo or edit ids; Digits: most significant first
    RowKind kind = RowKind::Integer;
    std::vector<unsigned> items;    // string ids of the list items, in index order
    int places = 0;                 // decimals of a decimal row
    int typingPlaces = -1;          // decimals the typing filter keeps, -1: places
    int base = 10;                  // base of a digits row (its combos hold 0 .. base-1)

    // Typing filter: an integer row's inclusive bounds; a decimal row's maximum.
    bool filter = false;
    long long filterLo = 0;
    long long filterHi = 0;
    double filterMax = 0.0;

    // Range check of ValidatePage, and the re-check of the code button (the same unless a page
    // names other bounds); NaN when the row is not checked.
    double checkMin = std::numeric_limits<double>::quiet_NaN();
    double checkMax = std::numeric_limits<double>::quiet_NaN();
    double writeMin = std::numeric_limits<double>::quiet_NaN();
    double writeMax = std::numeric_limits<double>::quiet_NaN();

    // Bounds of the data exchange of an integer row (DDV); a minus sign refused when unsigned.
    bool exchangeBounds = false;
    long long exchangeLo = 0;
    long long exchangeHi = 0;
    bool isUnsigned = false;

    int rangeStatic = 0;            // static that gets rangeText at run time, 0 for a fixed text
    const char* rangeText = nullptr;

    bool noRun = false;             // the code button refuses it while the drive runs
    bool readOnly = false;          // the code button refuses it always

    int Control() const { return controls.empty() ? 0 : controls.front(); }
    bool Checked() const { return !std::isnan(checkMin); }

    PageRow& NoRun() { noRun = true; return *this; }
    PageRow& TypingPlaces(int n) { typingPlaces = n; return *this; }
    PageRow& ReadOnly() { readOnly = true; return *this; }
    PageRow& RangeText(int staticId, const char* text) { rangeStatic = staticId; rangeText = text; return *this; }
    PageRow& Exchange(long long lo, long long hi) { exchangeBounds = true; exchangeLo = lo; exchangeHi = hi; return *this; }
    PageRow& Unsigned() { isUnsigned = true; return *this; }
    PageRow& WriteCheck(double minimum, double maximum) { writeMin = minimum; writeMax = maximum; return *this; }
    PageRow& Check(double minimum, double maximum)
    {
        checkMin = writeMin = minimum;
        checkMax = writeMax = maximum;
        return *this;
    }
};

// String ids first .. first + count - 1.
std::vector<unsigned> Items(unsigned first, int count);

PageRow ListRow(int param, quint16 reg, int combo, std::vector<unsigned> items);
// An integer edit with the typing filter lo..hi.
PageRow IntegerRow(int param, quint16 reg, int edit, long long lo, long long hi);
// A decimal edit: typing filter maximum, and the range check checkMin..checkMax.
PageRow DecimalRow(int param, quint16 reg, int edit, int places, double filterMax, double checkMin, double checkMax);
PageRow DigitsRow(int param, quint16 reg, std::vector<int> combos, int base);
PageRow TextRow(int param, quint16 reg, int edit);
// The reset codes, their item texts from string id first on.
PageRow ResetCodeRow(int param, quint16 reg, int combo, unsigned first);
