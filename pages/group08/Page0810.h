#pragma once
// Group 08 from 08-10: over-torque detection, current stall, ground fault, thermal and fan stop
// times, and the overload curve. Every row is written whether or not the drive runs.
#include "ParamPage.h"

class CPage0810 : public CParamPage {
    Q_OBJECT
public:
    CPage0810();

protected:
    void SetupTemplate() override;
};
