#pragma once
// What the group writers share beyond CGroupTransfer::WriteBlock: sending the blocks of a
// writer's table with their conversions.
#include "GroupBlocks.h"

class CGroupTransfer;

// Converts the texts of block `index` of the writer's table and writes it with WriteBlock.
bool WriteTableBlock(CGroupTransfer& transfer, GroupWriter writer, size_t index, const GroupValues& values,
                     int station);

// Every block of the writer's table from `first` on, in order, up to the first that fails.
bool WriteTableBlocks(CGroupTransfer& transfer, GroupWriter writer, const GroupValues& values, int station,
                      size_t first = 0);
