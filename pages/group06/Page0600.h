#pragma once
// Group 06 from 06-00: the program run mode 06-00, the step speeds 06-01 to 06-07 and the step
// times 06-16 and 06-17. Only the run mode is refused while the drive runs.
#include "ParamPage.h"

class CPage0600 : public CParamPage {
    Q_OBJECT
public:
    CPage0600();

protected:
    void SetupTemplate() override;
};
