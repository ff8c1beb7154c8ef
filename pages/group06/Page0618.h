#pragma once
// Group 06 from 06-18: the step times 06-18 to 06-23 and the step directions 06-32 to 06-35;
// the directions are refused while the drive runs.
#include "ParamPage.h"

class CPage0618 : public CParamPage {
    Q_OBJECT
public:
    CPage0618();

protected:
    void SetupTemplate() override;
};
