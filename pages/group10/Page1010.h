#pragma once
// Group 10 from 10-10: PID output filter, feedback loss and deviation detection, integral limit,
// sleep and wake-up. 10-10 and 10-14 alone are written while the drive runs.
#include "ParamPage.h"

class CPage1010 : public CParamPage {
    Q_OBJECT
public:
    CPage1010();

protected:
    void SetupTemplate() override;
};
