/*
 * Asks for a new password twice and closes with OK only when NewPasswordProblem accepts the pair.
 * Both members are shown on opening and read back on OK.
 */
#include "PasswordSetDlg.h"

#include "MessageService.h"
#include "PasswordChecks.h"
#include "ResourceSet.h"
#include "ui_PasswordSetDlg.h"

CPasswordSetDlg::CPasswordSetDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CPasswordSetDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CPasswordSetDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CPasswordSetDlg::~CPasswordSetDlg() = default;

void CPasswordSetDlg::OnInitDialog()
{
    UpdateData(false);
}

void CPasswordSetDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_password = m_ui->passwordEdit->text();
        m_repeatPassword = m_ui->repeatEdit->text();
    } else {
        m_ui->passwordEdit->setText(m_password);
        m_ui->repeatEdit->setText(m_repeatPassword);
    }
}

void CPasswordSetDlg::OnOK()
{
    // The members still hold the values from opening until this call, so the check has to come
    // after it.
    UpdateData(true);
    if (const unsigned problem = NewPasswordProblem(m_password, m_repeatPassword)) {
        ShowMessage(LoadString(problem), MB_OK);
        // The dialog stays open after the message, with both entries kept for correction.
        return;
    }
    accept();
}

int CPasswordSetDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
