/*
 * Collects new line settings and passes them to ChangeDriveCommParams, whose result decides
 * whether the dialog closes. exec first selects the present settings from the program's globals.
 * The station is checked at each change and again on OK, and m_station keeps the last valid
 * number, which replaces a refused text.
 */
#include "CommParamDlg.h"

#include "AsciiDigits.h"
#include "CaptionWidth.h"
#include "CommParamChange.h"
#include "ParityCodings.h"
#include "FrameState.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_CommParamDlg.h"

#include <algorithm>

namespace {
// An unsigned number as the data exchange takes it: blanks around it, digits only.
bool ParseUnsigned(const QString& text, unsigned* value)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return false;
    unsigned long long number = 0;
    for (const QChar c : digits) {
        if (!IsAsciiDigit(c))
            return false;
        // The cap keeps long input from wrapping: 4294967297 would become 1 as an unsigned and
        // pass for a station, but capped it fails the range check.
        number = std::min<unsigned long long>(number * 10 + unsigned(c.unicode() - '0'), 0xFFFFFFFFull);
    }
    *value = unsigned(number);
    return true;
}

void StopActiveAutoRefresh()
{
    if (CMainFrame* frame = MainFrame()) {
        if (CM380View* view = frame->GetActiveView())
            view->StopAutoRefresh();
    }
}
} // namespace

CCommParamDlg::CCommParamDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CCommParamDlg>())
{
    m_ui->setupUi(this);
    // Its fields alone would leave the caption no room in the title bar.
    setMinimumWidth(CaptionWidth(*this));
    m_parityCombo = m_ui->parityCombo;
    m_stopBitsCombo = m_ui->stopBitsCombo;
    m_baudCombo = m_ui->baudCombo;
    connect(m_ui->stationEdit, &QLineEdit::textChanged, this, &CCommParamDlg::OnChangeStation);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CCommParamDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CCommParamDlg::~CCommParamDlg() = default;

void CCommParamDlg::OnInitDialog()
{
    m_baudCombo->setCurrentIndex(g_baudIndex);
    m_stopBitsCombo->setCurrentIndex(g_stopBitsIndex);
    // Unlike the baud rate and stop bits, the stored parity index is not this list's index, so it
    // is translated to the drive's coding first.
    m_parityCombo->setCurrentIndex(int(DriveParityOf(ConnectParityFromIndex(g_parityIndex))));
    UpdateData(false);
}

bool CCommParamDlg::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        m_ui->stationEdit->setText(QString::number(m_station));
        return true;
    }
    unsigned station = 0;
    if (!ParseUnsigned(m_ui->stationEdit->text(), &station)) {
        ShowMessage(LoadString(IDS_PARSE_UINT), MB_OK, MB_ICONWARNING);
        return false;
    }
    if (station < unsigned(kLowestStation) || station > unsigned(kHighestStation)) {
        ShowMessage(LoadString(IDS_PARSE_INT_RANGE).arg(kLowestStation).arg(kHighestStation), MB_OK, MB_ICONWARNING);
        return false;
    }
    m_station = station;
    return true;
}

void CCommParamDlg::OnChangeStation()
{
    // Without this return, clearing the edit to type another number would bring up a message and
    // refill it at once.
    if (m_ui->stationEdit->text().isEmpty())
        return;
    // Typing 34 over a valid 3 is reported and 3 comes back. Putting it back fires textChanged
    // again, but that nested call finds a valid number and ends.
    if (!UpdateData(true))
        UpdateData(false);
}

void CCommParamDlg::OnOK()
{
    // An empty edit passes OnChangeStation without a message, so it is caught here.
    if (!UpdateData(true))
        return;
    CommParamChoice choice;
    choice.station = int(m_station);
    choice.baudItem = m_baudCombo->currentIndex();
    choice.stopBitsItem = m_stopBitsCombo->currentIndex();
    choice.parityItem = m_parityCombo->currentIndex();
    if (CFrameState* frame = FrameState(); frame && ChangeDriveCommParams(*frame, choice, StopActiveAutoRefresh))
        accept();
}

int CCommParamDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
