#pragma once
// Group 12, the display settings 12-00 to 12-07 on one page. 12-00 is five octal digits, one
// list each, with the description of the digit chosen last beside them; 12-05 to 12-07 are
// shown only: never committed, never written. Nothing on the page has a range check.
#include "ParamPage.h"

class QComboBox;

class CPage1200 : public CParamPage {
    Q_OBJECT
public:
    static constexpr int kDescription = 1102;

    CPage1200();

    // The description of a digit value of 12-00, empty for any other value.
    static QString GetDigitText(int digit);
    // A digit list changed: the description tells its value.
    void OnSelchangeDigit(QComboBox* digitList);

    bool CommitsRow(int row) const override;

    QString m_description;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    void LoadRow(int row, const QString& setValue) override;
};
