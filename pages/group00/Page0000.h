#pragma once
// Group 00 from 00-00: control mode, direction, the two run command sources, the terminal mode,
// the two frequency sources and their combination, the read-only 00-08 and 00-09. Every row but
// 00-00 is refused while the drive runs; a single write first reads the drive's run command
// source and version. The run command sources and the frequency sources are each a pair that
// must differ from the partner the drive holds, and 00-01 is written only while the drive takes
// its run command from the keypad.
#include "ParamPage.h"

class CPage0000 : public CParamPage {
    Q_OBJECT
public:
    CPage0000();

    // Reads parameter 00-n of the drive as "%d" text; false after the link's or drive's message.
    static bool ReadParam(quint8 param, quint8 station, QString* value);

protected:
    void SetupTemplate() override;
    bool CheckWrite(int row, quint8 station) override;
    bool BeforeSend(int row, const QString& text, quint8 station) override;
};
