#pragma once
// Group 04 from 04-15: the one row of 04-15. Its code button reads the drive's software version
// instead of the running state.
#include "ParamPage.h"

class CPage0415 : public CParamPage {
    Q_OBJECT
public:
    CPage0415();

protected:
    void SetupTemplate() override;
};
