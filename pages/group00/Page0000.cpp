/*
 * Supplies the rows and rules of the page and adds checks against the drive to the base class's
 * write. CheckWrite runs first and compares the chosen list position with the partner's register;
 * BeforeSend then repeats the test for the frequency sources on the text about to be sent. Both
 * read the partner from the drive, so the other list on the page plays no part.
 */
#include "Page0000.h"

#include "FrameState.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "PageRegisterRead.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include "ui_Page0000.h"

#include <QComboBox>
#include <cmath>
#include <limits>

namespace {
// These are indexes into m_rows, so their order must match RowTable; a row inserted in one needs
// its place in the other.
enum Row { ControlMode, Direction, RunSource, RunSource2, TerminalMode, FreqSource, FreqSource2, Combination,
           MaxFrequency, Memory };

std::vector<PageRow> RowTable()
{
    // InRange is false for every value against these limits, so the row that uses them could not
    // pass the decimal write check; it is read-only and is refused before that.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const auto runSources = Items(IDS_RUN_SOURCES_00, 3);
    const auto freqSources = Items(IDS_FREQUENCY_SOURCES, 7);
    return {
        ListRow(0, 0x0000, 1025, Items(IDS_CONTROL_MODES, 2)),
        ListRow(1, 0x0001, 1026, Items(IDS_DIRECTIONS_00, 2)).NoRun(),
        ListRow(2, 0x0002, 1027, runSources).NoRun(),
        ListRow(3, 0x0003, 1028, runSources).NoRun(),
        ListRow(4, 0x0004, 1029, Items(IDS_TERMINAL_MODES_00, 3)).NoRun(),
        ListRow(5, 0x0005, 1030, freqSources).NoRun(),
        ListRow(6, 0x0006, 1031, freqSources).NoRun(),
        ListRow(7, 0x0007, 1032, Items(IDS_SOURCE_COMBINATIONS, 2)).NoRun(),
        DecimalRow(8, 0x0008, 1034, 2, 599.0, none, none).RangeText(1075, "0.00~599.00").ReadOnly(),
        ListRow(9, 0x0009, 1033, Items(IDS_MEMORY, 2)).NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readOnlyTest = CodeButtonRules::ReadOnlyTest::AfterExchange;
    // A write does not depend on the page's other rows; only the row itself is checked, in
    // CheckWrite.
    rules.validates = false;
    return rules;
}

// A pair of parameters that must differ: the row, its partner's number and reader.
struct PairRule {
    int row;
    const char* own;
    const char* partner;
    OneRegister read;
};

const PairRule kPairs[] = {
    {RunSource, "00-02", "00-03", OneRegister::Param0003},
    {RunSource2, "00-03", "00-02", OneRegister::Param0002},
    {FreqSource, "00-05", "00-06", OneRegister::Param0006},
    {FreqSource2, "00-06", "00-05", OneRegister::Param0005},
};
} // namespace

CPage0000::CPage0000()
    : CParamPage(0, RowTable(), Rules())
{
}

void CPage0000::SetupTemplate()
{
    Ui::CPage0000 ui;
    ui.setupUi(this);
}

bool CPage0000::CheckWrite(int row, quint8 station)
{
    CFrameState* frame = FrameState();
    // The run source is read for every row, so a failed read stops any write of this page, though
    // only Direction uses the value.
    if (!frame->ReadRunSource(station))
        return false;
    float version = 0.0f;
    if (!frame->ReadSoftwareVersion(station, &version))
        return false;
    if (CM380Doc* doc = Document())
        doc->m_driveVersion = version;
    if (row == Direction && frame->m_runSource != 0) {
        ShowMessage(LoadString(IDS_RUN_SOURCE_NOT_KEYPAD));
        return false;
    }
    for (const PairRule& pair : kPairs) {
        if (pair.row != row)
            continue;
        // The list position is compared as the parameter's value: position 2 collides with a
        // partner register holding 2.
        const int chosen = Combo(m_rows[size_t(row)].Control())->currentIndex();
        unsigned partner = 0;
        if (!frame->ReadOne(pair.read, station, &partner))
            return false;
        if (chosen == int(partner)) {
            ShowMessage(QStringLiteral("The value of parameter %1 and %2 can't be the same!")
                            .arg(QLatin1String(pair.own), QLatin1String(pair.partner)));
            return false;
        }
    }
    return CParamPage::CheckWrite(row, station);
}

bool CPage0000::BeforeSend(int row, const QString& text, quint8 station)
{
    if (row != FreqSource && row != FreqSource2)
        return true;
    QString partner;
    // Each frequency source reads the other's parameter: 6 when row 5 is written, 5 when row 6 is.
    if (!ReadParam(row == FreqSource ? 6 : 5, station, &partner))
        return false;
    // Compared as text, which works because ReadParam gives plain decimal digits, such as "3" for
    // a register holding 3.
    if (partner == text) {
        ShowMessage(QStringLiteral("The value of parameter 00-05 and 00-06 can't be same!"));
        return false;
    }
    return true;
}

bool CPage0000::ReadParam(quint8 param, quint8 station, QString* value)
{
    unsigned read = 0;
    if (!ReadPageRegister(quint16(param), station, true, &read))
        return false;
    *value = QString::asprintf("%d", int(read));
    return true;
}
