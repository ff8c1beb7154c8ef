/*
 * Keeps two text edits and two long members in step while the user types, and lets the dialog
 * close with OK once they make a valid interval. Each edit is parsed at once; a bad text is put
 * back from the members, which hold the last good numbers. The limits apply to the sum of both
 * fields and are checked on OK.
 */
#include "SetTimeDlg.h"

#include "LimitTyping.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_SetTimeDlg.h"

CSetTimeDlg::CSetTimeDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CSetTimeDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CSetTimeDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->minutesEdit, &QLineEdit::textEdited, this, &CSetTimeDlg::OnChangeMinutes);
    connect(m_ui->secondsEdit, &QLineEdit::textEdited, this, &CSetTimeDlg::OnChangeSeconds);
}

CSetTimeDlg::~CSetTimeDlg() = default;

QLineEdit* CSetTimeDlg::MinutesEdit() const
{
    return m_ui->minutesEdit;
}

QLineEdit* CSetTimeDlg::SecondsEdit() const
{
    return m_ui->secondsEdit;
}

void CSetTimeDlg::OnInitDialog()
{
    UpdateData(false);
}

bool CSetTimeDlg::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        m_ui->minutesEdit->setText(QString::asprintf("%ld", m_minutes));
        m_ui->secondsEdit->setText(QString::asprintf("%ld", m_seconds));
        return true;
    }
    long minutes = 0;
    long seconds = 0;
    // Parses into locals first, so a bad text in either edit leaves both members as they were.
    for (auto [edit, value] : {std::pair{m_ui->minutesEdit, &minutes}, std::pair{m_ui->secondsEdit, &seconds}}) {
        if (!ParseWholeNumber(edit->text(), value)) {
            ShowMessage(LoadString(IDS_NOT_WHOLE_NUMBER_TEXT));
            edit->setFocus();
            return false;
        }
    }
    m_minutes = minutes;
    m_seconds = seconds;
    return true;
}

void CSetTimeDlg::OnChangeInterval(long& member)
{
    const long kept = member;
    if (!UpdateData(true)) {
        member = kept;
        // Rewrites both edits from the members. setText does not emit textEdited, so this does not
        // call the handler again.
        UpdateData(false);
    }
}

void CSetTimeDlg::OnChangeMinutes()
{
    OnChangeInterval(m_minutes);
}

void CSetTimeDlg::OnChangeSeconds()
{
    OnChangeInterval(m_seconds);
}

void CSetTimeDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // In long long: minutes near the limits of long must not overflow.
    const long long interval = (long long)m_minutes * 60 + m_seconds;
    if (interval <= 0) {
        ShowMessage(LoadString(IDS_INTERVAL_NOT_POSITIVE_TEXT));
        return;
    }
    // 35791 minutes and 23 seconds make exactly 2147483 and pass; one second more is refused.
    if (interval > kLongestIntervalSeconds) {
        ShowMessage(QString::asprintf(LoadString(IDS_INTERVAL_TOO_LONG_TEXT).toUtf8().constData(), kLongestIntervalSeconds));
        return;
    }
    accept();
}

int CSetTimeDlg::exec()
{
    // Fills the edits from the members each time, so values set by the caller before exec are the
    // ones shown.
    OnInitDialog();
    return QDialog::exec();
}
