/*
 * Asks for a single password and lets OK close the dialog only when its text passes the check. The
 * member fills the edit on opening and takes the edit's text on OK.
 */
#include "PasswordInputDlg.h"

#include "MessageService.h"
#include "PasswordChecks.h"
#include "ResourceSet.h"
#include "ui_PasswordInputDlg.h"

CPasswordInputDlg::CPasswordInputDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CPasswordInputDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CPasswordInputDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CPasswordInputDlg::~CPasswordInputDlg() = default;

void CPasswordInputDlg::OnInitDialog()
{
    UpdateData(false);
}

void CPasswordInputDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate)
        m_password = m_ui->passwordEdit->text();
    else
        m_ui->passwordEdit->setText(m_password);
}

void CPasswordInputDlg::OnOK()
{
    UpdateData(true);
    // Zero means no problem; another value is the string id of the message. Returning without
    // accept keeps the dialog open with the text as typed.
    if (const unsigned problem = PasswordTextProblem(m_password)) {
        ShowMessage(LoadString(problem), MB_OK);
        return;
    }
    accept();
}

int CPasswordInputDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
