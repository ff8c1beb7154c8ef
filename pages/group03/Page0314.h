#pragma once
// Group 03 from 03-14: the frequency band, the further terminal settings and the voltage levels
// 03-20 and 03-21, whose range follows the project's model. 03-14 and 03-15 are written while the
// drive runs.
#include "ParamPage.h"

class CPage0314 : public CParamPage {
    Q_OBJECT
public:
    CPage0314();

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    double FilterMaximum(int row) const override;
};
