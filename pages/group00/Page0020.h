#pragma once
// Group 00, 00-20 alone; it is written whatever the drive's running state.
#include "ParamPage.h"

class CPage0020 : public CParamPage {
    Q_OBJECT
public:
    CPage0020();

protected:
    void SetupTemplate() override;
};
