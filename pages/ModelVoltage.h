#pragma once
// The supply voltage of the project's model, for the page ranges that follow it.
#include "DriveTables.h"

// A 400 V drive: a class-400 code below 1000. The small models numbered from 1100 fall in class
// 400 by their code, but they are low-voltage drives and ship low-voltage values.
inline bool IsFourHundredVoltModel(int modelCode)
{
    return GetModelClass(modelCode) == 400 && modelCode < 1000;
}
