// A page's code button: the single write of one row to a station.
#include "ParamPage.h"
#include "StringIds.h"

#include "FrameState.h"
#include "LeadingNumber.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "SingleRegisterWrite.h"
#include "ValueForms.h"
#include "WindowServices.h"

#include <QLineEdit>
#include <cmath>

namespace {
// The low 16 bits of a value cut toward zero.
quint16 LowBits(double value)
{
    // Reduced before the cast, because converting a double outside the range of quint16 is
    // undefined in C++. 70000.9 becomes 70000 and then 4464; -1 becomes 65535.
    const double whole = std::trunc(value);
    if (!std::isfinite(whole))
        return 0;
    double low = std::fmod(whole, 65536.0);
    if (low < 0)
        low += 65536.0;
    return quint16(low);
}
} // namespace

// Runs the checks in a fixed order and returns at the first that fails: the page's own state, then
// the chosen station's lock, running state and version as the rules ask, then the row's
// CheckWrite. The row is marked written only after WriteParam succeeds.
void CParamPage::OnCodeButton(int id)
{
    const int r = id - kFirstCodeButton;
    if (r < 0 || r >= int(m_rows.size()))
        return;
    const PageRow& row = m_rows[size_t(r)];
    if (row.readOnly && m_rules.readOnlyTest == CodeButtonRules::ReadOnlyTest::First) {
        ShowMessage(LoadString(IDS_READ_ONLY));
        return;
    }
    CFrameState* frame = FrameState();
    if (!frame || !frame->m_bConnected) {
        ShowMessage(LoadString(IDS_NOT_CONNECTED));
        return;
    }
    if (!UpdateData(true))
        return;
    // Reached by a read-only row when the rules do not test first; a missing connection or a bad
    // entry is then reported before the read-only message.
    if (row.readOnly) {
        ShowMessage(LoadString(IDS_READ_ONLY));
        return;
    }
    if (m_rules.validates && !ValidatePage())
        return;
    int chosen = 0;
    if (!ChooseSelectStation(&chosen))
        return;
    const quint8 station = quint8(chosen);
    bool locked = false;
    if (!frame->ReadPasswordState(station, &locked))
        return;
    if (locked) {
        ShowMessage(LoadString(IDS_STATION_LOCKED).replace(QLatin1String("%d"), QString::number(station)));
        return;
    }
    if (m_rules.readsRunning) {
        bool running = false;
        if (!frame->IsDriveRunning(station, &running))
            return;
        if (running && row.noRun) {
            ShowMessage(LoadString(IDS_DRIVE_RUNNING));
            return;
        }
    }
    if (m_rules.readsVersion) {
        float version = 0.0f;
        if (!frame->ReadSoftwareVersion(station, &version))
            return;
        // The document keeps this version even when a later check refuses the write.
        if (CM380Doc* doc = Document())
            doc->m_driveVersion = version;
    }
    if (!CheckWrite(r, station))
        return;
    // Taken after CheckWrite, which may have replaced a decimal row's text.
    const QString text = RowText(r);
    m_writtenText[size_t(r)] = text;
    if (!WriteParam(id, text, station))
        return;
    m_written[size_t(r)] = true;
    CM380Doc* doc = Document();
    if (doc && RowEntry(r))
        doc->m_changed[m_group][row.param] = 0;
    RepaintParamList();
    ShowMessage(LoadString(IDS_WRITE_SUCCESSFUL));
}

// The base check concerns decimal rows alone and ignores the station; a page overrides it to ask
// the drive first.
bool CParamPage::CheckWrite(int r, quint8)
{
    const PageRow& row = m_rows[size_t(r)];
    if (row.kind != RowKind::Decimal)
        return true;
    const double value = LeadingDecimal(m_textValue[size_t(r)].toLatin1());
    if (!InRange(value, row.writeMin, row.writeMax)) {
        ReportBeyondRange(r);
        return false;
    }
    m_textValue[size_t(r)] = DecimalText(r, value);
    return true;
}

// Last chance for a page to stop a write, called by WriteParam just before the register is sent.
// False ends the write without a message from WriteParam, so the override must show its own.
bool CParamPage::BeforeSend(int, const QString&, quint8)
{
    return true;
}

quint16 CParamPage::RegisterValue(int row, const QString& text) const
{
    const PageRow& r = m_rows[size_t(row)];
    switch (r.kind) {
    case RowKind::Decimal:
        // The 0.001 offsets binary rounding before the cut toward zero: 0.29 * 100 comes out just
        // below 29 and would be sent as 28, while 0.291 * 100 gives 29.
        return LowBits((LeadingDecimal(text.toLatin1()) + 0.001) * (r.places == 1 ? 10 : 100));
    case RowKind::Digits:
        return ToRegister(r.base == 2 ? ConversionKind::BinaryDigits : ConversionKind::OctalDigits, text);
    case RowKind::List:
    case RowKind::Integer:
    case RowKind::Text:
    case RowKind::ResetCode:
        break;
    }
    // The conversion keeps the low 16 bits of the number.
    return quint16(LeadingInt(text));
}

bool CParamPage::WriteParam(int buttonId, const QString& text, quint8 station)
{
    const int r = buttonId - kFirstCodeButton;
    const CFrameState* frame = FrameState();
    // The id and link are tested again, so a call that does not come through OnCodeButton is
    // refused too, without a message.
    if (r < 0 || r >= int(m_rows.size()) || !frame || !frame->Link())
        return false;
    if (!BeforeSend(r, text, station))
        return false;
    const RegisterReply reply = WriteSingleRegister(frame->Link(), station, m_rows[size_t(r)].reg, RegisterValue(r, text),
                                                    m_rules.delayedSend);
    if (!reply.Ok())
        ShowRegisterFailure(reply, station, true);
    return reply.Ok();
}
