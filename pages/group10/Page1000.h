#pragma once
// Group 10 from 10-00: the PID sources, target, gains and times, output characteristic and
// limit. 10-00 and 10-01 must not name the same source: the code button of either reads the
// drive's other one inside the write and refuses a value equal to it.
#include "ParamPage.h"

class CPage1000 : public CParamPage {
    Q_OBJECT
public:
    CPage1000();

    // Reads register 0x0A00 + index of a station into out as "%d"; false after its message.
    static bool ReadParam(int index, quint8 station, QString& out);

protected:
    void SetupTemplate() override;
    bool BeforeSend(int row, const QString& text, quint8 station) override;
};
