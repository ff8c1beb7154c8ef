#pragma once
// Group 03 from 03-00: the functions of the multi-function inputs, the up/down behaviour, the
// contact types of the inputs (03-09, five bits), the multi-function output and the frequency
// level 03-13. Every row is refused while the drive runs.
#include "ParamPage.h"

class CPage0300 : public CParamPage {
    Q_OBJECT
public:
    CPage0300();

protected:
    void SetupTemplate() override;
    quint16 RegisterValue(int row, const QString& text) const override;
};
