#pragma once
// The last tab of the simple group, F31 to F33: the last fault (shown only), the parameter
// reset code and the group display mode.
#include "ParamPage.h"

class CPageF31 : public CParamPage {
    Q_OBJECT
public:
    CPageF31();

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
};
