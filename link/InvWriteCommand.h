#pragma once
// INV > Write: writes the open project's set values of groups 00 to 13 into one connected drive,
// group by group, once the drive is unlocked, stopped and of a model that fits the project.
#include "GroupBlocks.h"

#include <array>

class CFrameState;
class CM380Doc;
class CParamStore;
struct InvCommandWindows;

// The set values of groups 00 to 13, each group's texts by parameter number. The simple group
// is not written by this command.
constexpr int kWrittenGroupCount = 14;
using WriteSnapshot = std::array<GroupValues, kWrittenGroupCount>;
WriteSnapshot CopyProjectSetValues(const CParamStore& project);

// Needs an open project. On success the change marks of the parameters that went to the drive
// are cleared (those of parameters no writer sends stay); a failure leaves every mark.
void RunInvWrite(CFrameState& frame, CM380Doc* document, const InvCommandWindows& windows);
