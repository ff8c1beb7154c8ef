#pragma once
// Pump-control page 14-10, template 5799: 14-10 to 14-19: sleep and wake-up of the pump, with 14-12
// and 14-15 as unit rows.
#include "PumpPage.h"

class CPage1410 : public CPumpPage {
    Q_OBJECT
public:
    CPage1410();

protected:
    void SetupTemplate() override;
};
