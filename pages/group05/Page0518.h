#pragma once
// Group 05 from 05-18: the step times 05-18 to 05-27. The page never asks the running state.
#include "ParamPage.h"

class CPage0518 : public CParamPage {
    Q_OBJECT
public:
    CPage0518();

protected:
    void SetupTemplate() override;
};
