#pragma once
// The first tab of the simple group, F01 to F10: direction, run source, terminal mode,
// frequency source, the frequency limits and the acceleration and deceleration times. F09's
// list stands for the values 1 to 7.
#include "ParamPage.h"

class CPageF01 : public CParamPage {
    Q_OBJECT
public:
    CPageF01();

    QString RowText(int row) const override;

protected:
    void SetupTemplate() override;
    void LoadRow(int row, const QString& setValue) override;
};
