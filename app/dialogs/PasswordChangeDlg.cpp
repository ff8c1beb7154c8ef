/*
 * Collects the old password and a new one typed twice, and closes with OK only when the checks
 * find no problem. The texts pass from members to edits before the modal loop and back when OK is
 * pressed.
 */
#include "PasswordChangeDlg.h"

#include "MessageService.h"
#include "PasswordChecks.h"
#include "ResourceSet.h"
#include "ui_PasswordChangeDlg.h"

CPasswordChangeDlg::CPasswordChangeDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CPasswordChangeDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CPasswordChangeDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CPasswordChangeDlg::~CPasswordChangeDlg() = default;

void CPasswordChangeDlg::OnInitDialog()
{
    UpdateData(false);
}

void CPasswordChangeDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_newPassword = m_ui->newEdit->text();
        m_repeatPassword = m_ui->repeatEdit->text();
        m_oldPassword = m_ui->oldEdit->text();
    } else {
        m_ui->newEdit->setText(m_newPassword);
        m_ui->repeatEdit->setText(m_repeatPassword);
        m_ui->oldEdit->setText(m_oldPassword);
    }
}

void CPasswordChangeDlg::OnOK()
{
    UpdateData(true);
    // A check returns 0 for no problem, otherwise the id of the message to load. The new password
    // is looked at only when the old one passed, so one message appears at a time.
    unsigned problem = PasswordTextProblem(m_oldPassword);
    if (!problem)
        problem = NewPasswordProblem(m_newPassword, m_repeatPassword);
    if (problem) {
        ShowMessage(LoadString(problem), MB_OK);
        return;
    }
    accept();
}

int CPasswordChangeDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
