#pragma once
// The second tab of the simple group, F11 to F20: the motor current F11 with its range by drive
// model, the terminal and relay functions, the frequencies F16 to F18, the restart after a
// momentary power loss and F20.
#include "ParamPage.h"

class CPageF11 : public CParamPage {
    Q_OBJECT
public:
    static constexpr int kRangeStatic = 1075;

    CPageF11();

    // The F11 range of a model code: the eight named models have their own; every other model
    // takes the widest named range of its voltage class.
    struct F11Range {
        float minimum;
        float maximum;
        const char* text;
    };
    static F11Range F11RangeOf(int modelCode);

    float m_f11Maximum = 0.0f;
    float m_f11Minimum = 0.0f;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    double FilterMaximum(int row) const override;
};
