#pragma once
// What the five pump-control pages (group 14, registers 0x0E00 to 0x0E4D) share beyond the page
// machinery: the unit rows, whose form follows the frame's pump unit flag (pressures with two
// decimals, or percentages as integers), the 100 ms timer that keeps their range texts and values
// in step with the flag, and the model and version gates of the code button.
//
// The pump-control parameters lie on the simple group's registers, and a project's group 14 is
// the simple group F. A row therefore binds only a record of its own code ("14-NN"): on a project
// of the simple group it loads empty, shows its code, and its commit and its single write leave
// the F values and change marks alone.
#include "ParamPage.h"

#include <QTimer>
#include <vector>

// A row with two forms: decimal (flag 0) as its table row says, or integer percentages.
struct UnitRow {
    int row;
    int rangeStatic;
    const char* pressureRange;
    const char* percentRange;
    int percentMin;          // of the range check
    int percentMax;          // of the range check, the typing filter and the timer's clamp
    bool clampsLow;          // the timer lifts a percentage below percentMin
};

class CPumpPage : public CParamPage {
    Q_OBJECT
public:
    static constexpr int kPumpGroup = 14;
    static constexpr int kTimerMs = 100;

    // The frame's flag: false for pressures (flag 0), true for percentages (any other value).
    static bool UnitIsPercent();

    // The timer tick: range texts by the flag, and with percentages the unit rows' values
    // clamped; then the edits show the members.
    void OnTimer();
    QTimer& Timer() { return m_timer; }

    // Whether the row's parameter must pass the version gate of the newest pump parameters.
    static bool IsGatedParam(int param);
    // The code button's gate: step 3 (every row) and step 4 (the gated rows) of the version rule.
    static bool PassesGate(int param, int model, float version);

    bool ValidatePage() override;
    QString RowText(int row) const override;

protected:
    CPumpPage(std::vector<PageRow> rows, std::vector<UnitRow> unitRows, std::vector<int> fineRows, bool runsTimer);

    void OnInitPage() override;
    void LoadRow(int row, const QString& setValue) override;
    quint16 RegisterValue(int row, const QString& text) const override;
    double FilterMaximum(int row) const override;
    bool TypingRefused(int row, const QString& text) const override;
    bool CheckWrite(int row, quint8 station) override;
    ParamEntry* RowEntry(int row) const override;

private:
    // The unit row of a page row while the flag says percentages, else null.
    const UnitRow* PercentRow(int row) const;
    const UnitRow* UnitOf(int row) const;
    void ShowRangeTexts();

    std::vector<UnitRow> m_unitRows;
    std::vector<int> m_fineRows;   // rows whose register value adds 0.0001 before it is cut
    bool m_runsTimer;
    QTimer m_timer;
};
