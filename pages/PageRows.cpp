/*
 * Builds the rows of the page tables: each maker fills the fields its kind of row uses and leaves
 * the rest at their defaults, for the chained setters to refine.
 */
#include "PageRows.h"

#include "ResetCodes.h"

#include <utility>

// Items(500, 3) gives 500, 501 and 502; a count of zero or less gives an empty list.
std::vector<unsigned> Items(unsigned first, int count)
{
    std::vector<unsigned> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + unsigned(i));
    return ids;
}

PageRow ListRow(int param, quint16 reg, int combo, std::vector<unsigned> items)
{
    PageRow row;
    row.param = param;
    row.reg = reg;
    row.controls = {combo};
    row.kind = RowKind::List;
    row.items = std::move(items);
    return row;
}

PageRow IntegerRow(int param, quint16 reg, int edit, long long lo, long long hi)
{
    PageRow row;
    row.param = param;
    row.reg = reg;
    row.controls = {edit};
    row.kind = RowKind::Integer;
    row.filter = true;
    row.filterLo = lo;
    row.filterHi = hi;
    return row;
}

PageRow DecimalRow(int param, quint16 reg, int edit, int places, double filterMax, double checkMin, double checkMax)
{
    PageRow row;
    row.param = param;
    row.reg = reg;
    row.controls = {edit};
    row.kind = RowKind::Decimal;
    row.places = places;
    row.filter = true;
    row.filterMax = filterMax;
    // Check sets the write bounds too, so a page that wants other ones must call WriteCheck on the
    // finished row.
    row.Check(checkMin, checkMax);
    return row;
}

PageRow DigitsRow(int param, quint16 reg, std::vector<int> combos, int base)
{
    PageRow row;
    row.param = param;
    row.reg = reg;
    row.controls = std::move(combos);
    row.kind = RowKind::Digits;
    row.base = base;
    return row;
}

PageRow TextRow(int param, quint16 reg, int edit)
{
    PageRow row;
    row.param = param;
    row.reg = reg;
    row.controls = {edit};
    row.kind = RowKind::Text;
    return row;
}

PageRow ResetCodeRow(int param, quint16 reg, int combo, unsigned first)
{
    // Built as a list row to get its combo and items, then given its own kind, because its value
    // is the code text and not the item index.
    PageRow row = ListRow(param, reg, combo, Items(first, kResetCodeCount));
    row.kind = RowKind::ResetCode;
    return row;
}
