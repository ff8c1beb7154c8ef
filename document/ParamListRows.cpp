/*
 * Translates between rows of the parameter list and parameters of the store. ShownGroups picks the
 * groups and ListedNumbers the parameters within each; the other functions walk these two in the
 * same order, adding up rows. Nothing is cached, so results follow the store and current group
 * passed in, and a row number is valid only for that same pair.
 */
#include "ParamListRows.h"

namespace {
int GroupCount(const CParamStore& store)
{
    return static_cast<int>(store.m_groups.size());
}
} // namespace

std::vector<int> ListedNumbers(const CParamStore& store, int group)
{
    std::vector<int> numbers;
    if (group < 0 || group >= GroupCount(store) || group >= kGroupCount)
        return numbers;
    const int count = static_cast<int>(store.m_groups[static_cast<size_t>(group)].entries.size());
    // Both limits are needed: entries can hold fewer than kParamsPerGroup, and m_defined has no
    // columns beyond it.
    for (int n = 0; n < count && n < kParamsPerGroup; ++n) {
        if (store.m_defined[group][n] == 1)
            numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> ShownGroups(const CParamStore& store, int currentGroup)
{
    std::vector<int> groups;
    if (currentGroup >= 0) {
        if (currentGroup < GroupCount(store))
            groups.push_back(currentGroup);
    } else if (currentGroup == -1) {
        // Writing g + 1 leaves out the last group: 15 groups give 0 to 13, and an empty or
        // one-group store gives none.
        for (int g = 0; g + 1 < GroupCount(store); ++g)
            groups.push_back(g);
    }
    return groups;
}

int HeaderRow(const CParamStore& store, int currentGroup, int group)
{
    int row = 0;
    for (int shown : ShownGroups(store, currentGroup)) {
        if (shown == group)
            return row;
        // A group takes its header plus its listed parameters: if the first has 3, the next header
        // is at row 4.
        row += 1 + static_cast<int>(ListedNumbers(store, shown).size());
    }
    return -1;
}

std::vector<int> HeaderRows(const CParamStore& store, int currentGroup)
{
    std::vector<int> rows;
    int row = 0;
    for (int shown : ShownGroups(store, currentGroup)) {
        rows.push_back(row);
        row += 1 + static_cast<int>(ListedNumbers(store, shown).size());
    }
    return rows;
}

ListRowTarget RowTarget(const CParamStore& store, int currentGroup, int row)
{
    ListRowTarget target;
    if (row < 0)
        return target;
    int start = 0;
    for (int shown : ShownGroups(store, currentGroup)) {
        const std::vector<int> numbers = ListedNumbers(store, shown);
        const int count = static_cast<int>(numbers.size());
        // A group covers rows start to start + count. With start 4 and count 2 these are rows 4 to
        // 6: row 4 is the header and row 6 gives position 1.
        if (row <= start + count) {
            target.group = shown;
            if (row > start) {
                target.position = row - start - 1;
                target.number = numbers[static_cast<size_t>(target.position)];
            }
            return target;
        }
        start += count + 1;
    }
    // A row past the last group keeps the -1 defaults.
    return target;
}
