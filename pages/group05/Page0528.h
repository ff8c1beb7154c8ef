#pragma once
// Group 05 from 05-28: the step times 05-28 to 05-32. The page never asks the running state.
#include "ParamPage.h"

class CPage0528 : public CParamPage {
    Q_OBJECT
public:
    CPage0528();

protected:
    void SetupTemplate() override;
};
