#pragma once
// Group 11 from 11-10: skip frequency 3 and band, regeneration avoidance and the stop key, eight
// rows of 11-10, 11-11, 11-13 to 11-17 and 11-21. The range of 11-14 follows the voltage class of
// the project's model. The page never asks the running state: every row is written while the
// drive runs.
#include "ParamPage.h"

class CPage1110 : public CParamPage {
    Q_OBJECT
public:
    CPage1110();

    bool ValidatePage() override;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;

private:
    // Bounds and range text of 11-14 by the project's voltage class, taken afresh.
    void ApplyClassRange();
};
