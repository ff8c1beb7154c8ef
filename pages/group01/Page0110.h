#pragma once
// Group 01 from 01-10: the further V/F settings 01-10 to 01-18. Only 01-10 is written while the
// drive runs; the integer rows are limited only while typing. Clicks on the edits give the number
// pad its target.
#include "ParamPage.h"
#include "group01/PadTargetTracker.h"

class CPage0110 : public CParamPage {
    Q_OBJECT
public:
    CPage0110();

    CPadTargetTracker m_tracker;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    bool PreTranslateMessage(QObject* watched, QEvent* event) override;
};
