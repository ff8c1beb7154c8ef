#pragma once
// The rows of the model default table that set a parameter: row, parameter, and whether the row
// is read at the model's column A (else column B).

struct UsedRow {
    int row;
    int group;
    int number;
    bool columnA;
};

inline constexpr UsedRow kUsedRows[] = {
    {0, 1, 1, true},    {1, 1, 5, true},   {2, 1, 7, true},   {3, 1, 9, true},   {4, 2, 0, true},   {5, 2, 1, true},
    {6, 2, 4, true},    {7, 8, 4, true},   {8, 11, 14, true}, {9, 1, 14, false}, {10, 2, 5, false}, {15, 3, 20, false},
    {16, 3, 21, false}, {17, 7, 7, false}, {18, 8, 1, false}, {19, 8, 2, false}, {20, 8, 3, false}, {21, 14, 11, true},
};
