#pragma once
// Group 11 from 11-00: reverse operation, carrier frequency and PWM mode, the S-curve times and
// skip frequencies 1 and 2. Only the skip frequencies are written while the drive runs.
#include "ParamPage.h"

class CPage1100 : public CParamPage {
    Q_OBJECT
public:
    CPage1100();

protected:
    void SetupTemplate() override;
};
