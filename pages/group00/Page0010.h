#pragma once
// Group 00 from 00-10: the frequency command after a stop and the frequency and time settings
// 00-11 to 00-19. 00-10 to 00-12 are refused while the drive runs.
#include "ParamPage.h"

class CPage0010 : public CParamPage {
    Q_OBJECT
public:
    CPage0010();

protected:
    void SetupTemplate() override;
};
