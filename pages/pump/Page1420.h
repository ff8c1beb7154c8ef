#pragma once
// Pump-control page 14-20, template 5800: 14-20 and 14-22 to 14-30: the unit of the pump values (its
// list sets the frame's unit flag), water-use detection, and 14-24 as a unit row. 14-21 has no row.
#include "PumpPage.h"

class CPage1420 : public CPumpPage {
    Q_OBJECT
public:
    CPage1420();

    // A choice in the unit list: the frame's unit flag takes its position (-1 with none).
    void OnSelchangeUnit();

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
};
