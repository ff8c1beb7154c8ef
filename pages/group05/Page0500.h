#pragma once
// Group 05 from 05-00: the speed mode 05-00, the preset speeds 05-01 to 05-08 and the first
// step time 05-17 (05-09 to 05-16 are not used). Only 05-00 is refused while the drive runs.
#include "ParamPage.h"

class CPage0500 : public CParamPage {
    Q_OBJECT
public:
    CPage0500();

protected:
    void SetupTemplate() override;
};
