#pragma once
// The third tab of the simple group, F21 to F30: start on power-up, stop mode, reverse inhibit,
// the motor overload bits of F27 with the description of the bit chosen last, and F30, which
// the drive reports and the page only shows. F23's code button takes 0.01 and up, the group
// dialog's check 0.10 and up.
#include "ParamPage.h"

class QComboBox;

class CPageF21 : public CParamPage {
    Q_OBJECT
public:
    static constexpr int kDescription = 1103;

    CPageF21();

    // The description of bit 0, 1 or 2 of F27 (numbered 1 to 3) at a value.
    static QString GetBitText(int bit, int value);
    // A bit list changed: the description tells its bit at its value.
    void OnSelchangeBit(int bit, QComboBox* bitList);

    QString m_bitText;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
};
