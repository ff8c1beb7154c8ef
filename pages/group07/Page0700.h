#pragma once
// Group 07 from 07-00: restart and stop settings 07-00 to 07-09. Every row is refused while the
// drive runs, and a write reads the drive's software version first.
#include "ParamPage.h"

class CPage0700 : public CParamPage {
    Q_OBJECT
public:
    CPage0700();

protected:
    void SetupTemplate() override;
};
