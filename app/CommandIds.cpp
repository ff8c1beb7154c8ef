#include "CommandIds.h"

namespace {
// In group order 00..13, then the simple group: the ids are not in group order.
constexpr unsigned kGroupCommands[15] = {ID_GROUP_00, ID_GROUP_01, ID_GROUP_02, 32776, 32777, 32778, 32779, 32780,
                                         32781, 32782, 32783, ID_GROUP_11, ID_GROUP_12, ID_GROUP_13, ID_SIMPLE_GROUP};
} // namespace

unsigned GroupCommandId(int group)
{
    return group >= 0 && group < 15 ? kGroupCommands[group] : 0;
}
