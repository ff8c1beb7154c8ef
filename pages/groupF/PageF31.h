#pragma once
// The last tab of the simple group, F31 to F33: the last fault (shown only), the parameter
// reset code and the group display mode.
#include "ParamPage.h"

class CPageF31 : public CParamPage {
    Q_OBJECT
public:
    CPageF31();

    QString RowText(int row) const override;
    // The group transmit sends the reset code only when the user chose it in this opening;
    // otherwise "0000", so that a code kept in the project never resets a drive unasked.
    QString TransmitText(int row) const override;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    void LoadRow(int row, const QString& setValue) override;

private:
    bool m_resetChosen = false;
};
