#pragma once
// Group 01 from 01-00: the V/F curve choice, the maximum voltage by the model's voltage,
// and the four points of the curve with their voltages. Every row is refused while the drive
// runs. The points are written singly only while the drive's own 01-00 is 7, and only when they
// stay in order with the points the drive holds. Clicks on the edits give the number pad its
// target.
#include "ParamPage.h"
#include "group01/PadTargetTracker.h"

class CPage0100 : public CParamPage {
    Q_OBJECT
public:
    CPage0100();

    // Reads the drive's 01-00; false after the link's or drive's message.
    static bool ReadParam(quint8 station, unsigned* value);

    CPadTargetTracker m_tracker;

protected:
    void SetupTemplate() override;
    void OnInitPage() override;
    double FilterMaximum(int row) const override;
    bool CheckWrite(int row, quint8 station) override;
    bool PreTranslateMessage(QObject* watched, QEvent* event) override;

private:
    // The points are written only while the drive's 01-00 is 7; false after its message.
    static bool DriveCurveIsCustom(quint8 station);
};
