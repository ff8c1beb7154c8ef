#pragma once
// What INV > Read and INV > Write need of the windows: the station dialogs, the report of motor
// parameters left out, the parameter list and the progress window. A member left empty does
// nothing; a station dialog left empty counts as cancelled.
#include <functional>

class ICommandProgress;

struct InvCommandWindows {
    std::function<bool(int* station)> chooseReadStation;  // the Read dialog
    std::function<bool(int* station)> chooseStation;      // Station Select
    std::function<void()> showUnwrittenMotorParams;
    // Rewrites the default and set cells of one group's rows in the list.
    std::function<void(int group)> refreshGroupCells;
    // Repaints the whole list, so that cleared change marks show.
    std::function<void()> repaintList;
    ICommandProgress* progress = nullptr;
};
