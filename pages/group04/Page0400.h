#pragma once
// Group 04 from 04-00: the analog input and output parameters 04-00 to 04-05 and 04-11 to 04-14.
// 04-00 and 04-01 are refused while the drive runs; the page has no decimal row.
#include "ParamPage.h"

class CPage0400 : public CParamPage {
    Q_OBJECT
public:
    CPage0400();

protected:
    void SetupTemplate() override;
};
