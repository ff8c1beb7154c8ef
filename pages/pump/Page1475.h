#pragma once
// Pump-control page 14-75, template 5803: 14-75 to 14-77, the newest pump parameters: each passes
// the version gate first. No unit row and no timer; the template's rows 3 to 9 stay hidden.
#include "PumpPage.h"

class CPage1475 : public CPumpPage {
    Q_OBJECT
public:
    CPage1475();

protected:
    void SetupTemplate() override;
};
