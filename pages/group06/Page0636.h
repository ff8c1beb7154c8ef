#pragma once
// Group 06 from 06-36: the step directions 06-36 to 06-39, all refused while the drive runs.
// The page has nothing to range-check.
#include "ParamPage.h"

class CPage0636 : public CParamPage {
    Q_OBJECT
public:
    CPage0636();

protected:
    void SetupTemplate() override;
};
