#pragma once
// Group 10 from 10-20: the wake-up delay and the PID feedback display range. The display range
// is written while the drive runs, the wake-up delay is not.
#include "ParamPage.h"

class CPage1020 : public CParamPage {
    Q_OBJECT
public:
    CPage1020();

protected:
    void SetupTemplate() override;
};
