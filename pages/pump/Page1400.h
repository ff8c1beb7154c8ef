#pragma once
// Pump-control page 14-00, template 5798: 14-00 to 14-09: the pump function and mode, the target and
// feedback pressures, how they are set and shown, and 14-09 (a unit row).
#include "PumpPage.h"

class CPage1400 : public CPumpPage {
    Q_OBJECT
public:
    CPage1400();

protected:
    void SetupTemplate() override;
};
