#pragma once
// Group 13, the drive's identity and maintenance settings 13-00 to 13-08 on one page. 13-00 to
// 13-04 and 13-07 are refused by their code buttons; the others are refused while the drive
// runs. 13-02 lists the faults by their code; 13-08 lists the reset codes and stores the code.
// Nothing on the page has a range check.
#include "ParamPage.h"

class CPage1300 : public CParamPage {
    Q_OBJECT
public:
    CPage1300();

    QString RowText(int row) const override;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    void LoadRow(int row, const QString& setValue) override;
};
