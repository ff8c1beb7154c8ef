#pragma once
// Pump-control page 14-31, template 5801: 14-31, 14-34, 14-35, 14-37 to 14-39 and 14-71 to 14-74:
// synchronisation of several drives and the alternation of pumps, with 14-34, 14-38 and 14-39 as
// unit rows; 14-74 has the version gate.
#include "PumpPage.h"

class CPage1431 : public CPumpPage {
    Q_OBJECT
public:
    CPage1431();

protected:
    void SetupTemplate() override;
};
