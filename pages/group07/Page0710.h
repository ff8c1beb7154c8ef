#pragma once
// Group 07 from 07-10: the start settings 07-10 to 07-12, every row refused while the drive runs.
// A write reads the drive's software version and checks only the row it writes.
//
// Enter is the page's own: on a code button it presses the button; anywhere else on the page it
// commits the three rows to the project at once (set values and change marks, as they stand).
// The group dialog's OK still decides whether the project is marked modified, so a Cancel after
// such a commit puts the rows' set values back and takes back the marks that commit raised.
#include "ParamPage.h"

#include <array>

class CPage0710 : public CParamPage {
    Q_OBJECT
public:
    CPage0710();

    // Enter outside the code buttons: the commit of the page's rows.
    void CommitOnEnter();
    void OnGroupCancel() override;

protected:
    void SetupTemplate() override;
    bool PreTranslateMessage(QObject* watched, QEvent* event) override;

private:
    static constexpr int kRows = 3;
    // The rows' set values before the first Enter commit, and the marks Enter commits raised.
    bool m_enterCommitted = false;
    std::array<QString, kRows> m_setValueBefore;
    std::array<bool, kRows> m_markRaised{};
};
