#pragma once
// Group 02, the motor data 02-00 to 02-06 and 02-15. The ranges of 02-00, 02-01 and 02-05 follow
// the project's model, that of 02-04 its supply voltage; a single write of 02-00 or 02-01 must keep 02-00 below the 02-01
// the drive holds. Only 02-02 is written while the drive runs.
#include "ParamPage.h"

class CPage0200 : public CParamPage {
    Q_OBJECT
public:
    CPage0200();

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    bool CheckWrite(int row, quint8 station) override;
};
