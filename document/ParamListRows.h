#pragma once
// The rows of the project's parameter list. Each shown group has a header row followed by one row
// per listed parameter (defined in the definition file), in parameter order; the rows carry no
// link to the store, so a row is turned into a parameter by counting.
#include "ParamStore.h"

#include <vector>

// The parameter numbers that the list shows for a group, in store order; empty for a group index
// outside the store.
std::vector<int> ListedNumbers(const CParamStore& store, int group);

// The groups shown, in row order, for the frame's current group: that one group for 0 and above
// (when the store has it), every group but the last (the simple group) for -1, none otherwise.
std::vector<int> ShownGroups(const CParamStore& store, int currentGroup);

// The row of a group's header row, -1 when the group is not shown.
int HeaderRow(const CParamStore& store, int currentGroup, int group);
// Every header row of the display, in row order.
std::vector<int> HeaderRows(const CParamStore& store, int currentGroup);

// What a row stands for: group -1 for no row of the list; position -1 for a group's header row;
// else the parameter's position among the group's listed parameters and its number.
struct ListRowTarget {
    int group = -1;
    int position = -1;
    int number = -1;

    bool IsParameter() const { return number >= 0; }
};
ListRowTarget RowTarget(const CParamStore& store, int currentGroup, int row);
