/*
 * Four model codes get class 100 directly and the rest go to GetModelClass; without a frame the
 * model counts as 0.
 */
#include "VoltageClass.h"

#include "DriveTables.h"
#include "FrameState.h"

int PageVoltageClass(int modelCode)
{
    switch (modelCode) {
    case 1102:
    case 1105:
    case 1202:
    case 1207:
        return 100;
    default:
        return GetModelClass(modelCode);
    }
}

int ProjectVoltageClass()
{
    const CFrameState* frame = FrameState();
    return PageVoltageClass(frame ? frame->m_projectModel : 0);
}
