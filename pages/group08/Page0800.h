#pragma once
// Group 08 from 08-00: trip prevention, overload protection, fan and AVR. 08-00 and 08-05 are
// bit fields, one 0/1 list per bit they show, with the explanation of the bit changed last; the
// leading bits they do not show keep what the project holds. The range of 08-04 follows the
// voltage class of the project's model, and 08-04 alone is written while the drive runs.
#include "ParamPage.h"

class QComboBox;

class CPage0800 : public CParamPage {
    Q_OBJECT
public:
    static constexpr int kExplanation0800 = 1102;
    static constexpr int kExplanation0805 = 1103;

    CPage0800();

    // The explanation of a bit of 08-00 (parameter 0) or 08-05 (parameter 5); bit counts from 1
    // for the lowest; value 0 gives the cleared text, any other the set text.
    static QString GetBitText(int parameter, int bit, int value);
    // A bit list changed: its parameter's explanation tells the bit's new value.
    void OnSelchangeBit(QComboBox* bitList);

    QString RowText(int row) const override;
    bool ValidatePage() override;

    QString m_explanation0800;
    QString m_explanation0805;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    void LoadRow(int row, const QString& setValue) override;
    double FilterMaximum(int row) const override;

private:
    // Bounds and range text of 08-04 by the project's voltage class, taken afresh.
    void ApplyClassRange();

    // The leading characters of the bit texts that no list shows, by row.
    std::array<QString, kMaxRows> m_hiddenBits;
};
