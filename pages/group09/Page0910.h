#pragma once
// Group 09 from 09-10: the network module address 09-10, shown in a disabled edit and never
// written. The page has no typing filter and no range check, and its data exchange takes the
// value without bounds: the user cannot change the field, so a stored value outside 1 to 254
// must not keep the group dialog's OK from passing. It is committed as the number it holds.
#include "ParamPage.h"

class CPage0910 : public CParamPage {
    Q_OBJECT
public:
    CPage0910();

protected:
    void SetupTemplate() override;
};
