// A page's code button: the single write of one row to a station.
#include "ParamPage.h"
#include "StringIds.h"

#include "InverterLink.h"
#include "LeadingNumber.h"
#include "LinkTexts.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "ModbusCrc.h"
#include "ParamListCtrl.h"
#include "ResourceSet.h"
#include "ValueForms.h"
#include "dialogs/StationSelectDlg.h"

#include <QLineEdit>
#include <QThread>
#include <cmath>

namespace {
constexpr quint8 kWriteSingleRegister = 0x06;
constexpr int kBroadcastTimeoutMs = 800;
constexpr int kBroadcastPauseMs = 100;

// The low 16 bits of a value cut toward zero.
quint16 LowBits(double value)
{
    const double whole = std::trunc(value);
    if (!std::isfinite(whole))
        return 0;
    double low = std::fmod(whole, 65536.0);
    if (low < 0)
        low += 65536.0;
    return quint16(low);
}

QString StationText(quint8 station)
{
    return LoadString(IDS_STATION_NUM).replace(QLatin1String("%d"), QString::number(station));
}
} // namespace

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
    CMainFrame* frame = MainFrame();
    if (!frame || !frame->m_bConnected) {
        ShowMessage(LoadString(IDS_NOT_CONNECTED));
        return;
    }
    if (!UpdateData(true))
        return;
    if (row.readOnly) {
        ShowMessage(LoadString(IDS_READ_ONLY));
        return;
    }
    if (m_rules.validates && !ValidatePage())
        return;
    CStationSelectDlg stations;
    if (RunModal(stations) != QDialog::Accepted)
        return;
    const quint8 station = quint8(stations.m_station);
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
        if (CM380Doc* doc = Document())
            doc->m_driveVersion = version;
    }
    if (!BeforeWrite(r, station))
        return;
    if (!RecheckWrite(r))
        return;
    if (!CheckWrite(r, station))
        return;
    const QString text = RowText(r);
    m_writtenText[size_t(r)] = text;
    if (!WriteParam(id, text, station))
        return;
    m_written[size_t(r)] = true;
    CM380Doc* doc = Document();
    if (doc && RowEntry(r))
        doc->m_changed[m_group][row.param] = 0;
    if (CM380View* view = frame->GetActiveView())
        view->m_pParamList->viewport()->update();
    ShowMessage(LoadString(IDS_WRITE_SUCCESSFUL));
}

bool CParamPage::RecheckWrite(int r)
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

bool CParamPage::BeforeWrite(int, quint8)
{
    return true;
}

bool CParamPage::CheckWrite(int, quint8)
{
    return true;
}

bool CParamPage::BeforeSend(int, const QString&, quint8)
{
    return true;
}

quint16 CParamPage::RegisterValue(int row, const QString& text) const
{
    const PageRow& r = m_rows[size_t(row)];
    switch (r.kind) {
    case RowKind::Decimal:
        return LowBits((LeadingDecimal(text.toLatin1()) + 0.001) * (r.places == 1 ? 10 : 100));
    case RowKind::Digits:
        return ToRegister(r.base == 2 ? ConversionKind::BinaryDigits : ConversionKind::OctalDigits, text);
    case RowKind::List:
    case RowKind::Integer:
    case RowKind::Text:
    case RowKind::ResetCode:
        break;
    }
    return quint16(LeadingInt(text));
}

bool CParamPage::WriteParam(int buttonId, const QString& text, quint8 station)
{
    const int r = buttonId - kFirstCodeButton;
    const CMainFrame* frame = MainFrame();
    if (r < 0 || r >= int(m_rows.size()) || !frame || !frame->Link())
        return false;
    if (!BeforeSend(r, text, station))
        return false;
    const quint16 reg = m_rows[size_t(r)].reg;
    const quint16 value = RegisterValue(r, text);
    quint8 request[8] = {};
    quint8 reply[8] = {};
    request[0] = station;
    request[1] = kWriteSingleRegister;
    request[2] = quint8(reg >> 8);
    request[3] = quint8(reg & 0xFF);
    request[4] = quint8(value >> 8);
    request[5] = quint8(value & 0xFF);
    const quint16 crc = ModbusCrc16(6, request);
    request[6] = quint8(crc & 0xFF);
    request[7] = quint8(crc >> 8);
    CInverterLink* link = frame->Link();
    if (station == 0) {
        link->Write(request, 8, nullptr, kBroadcastTimeoutMs);
        QThread::msleep(kBroadcastPauseMs);
        return true;
    }
    const ErrType result = m_rules.delayedSend ? link->SendCommandDelayed(request, 8, reply, 8)
                                               : link->CommandSend(request, 8, reply, 8);
    if (result == ERR_OK) {
        if (reply[1] == kWriteSingleRegister)
            return true;
        ShowDriveException(reply[2], station);
        return false;
    }
    if (result == ERR_CRC || result == ERR_TIMEOUT || result == ERR_COMM)
        ShowMessage(StationText(station) + LinkResultText(result));
    return false;
}
