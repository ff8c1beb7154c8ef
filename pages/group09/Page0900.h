#pragma once
// Group 09 from 09-00: the communication settings 09-00 to 09-09. 09-00 to 09-05 are shown
// and committed but never written; 09-06 to 09-09 are refused while the drive runs.
#include "ParamPage.h"

class CPage0900 : public CParamPage {
    Q_OBJECT
public:
    CPage0900();

protected:
    void SetupTemplate() override;
};
