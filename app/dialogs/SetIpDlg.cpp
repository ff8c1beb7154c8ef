/*
 * Moves an address and a name between the public members and the form's two edits. The caller
 * fills m_ip and m_name and then calls exec, which copies them to the edits before the dialog
 * runs. OK checks the name first and only then copies both texts back.
 */
#include "SetIpDlg.h"

#include "Ipv4Edit.h"
#include "LegacyCodec.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_SetIpDlg.h"

CSetIpDlg::CSetIpDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CSetIpDlg>())
{
    m_ui->setupUi(this);
    MakeIpv4Edit(m_ui->ipEdit);
    m_ui->nameEdit->setMaxLength(kMaxNameLength);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CSetIpDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CSetIpDlg::~CSetIpDlg() = default;

void CSetIpDlg::OnInitDialog()
{
    UpdateData(false);
}

void CSetIpDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_ip = m_ui->ipEdit->text();
        m_name = m_ui->nameEdit->text();
    } else {
        m_ui->ipEdit->setText(m_ip);
        m_ui->nameEdit->setText(m_name);
    }
}

void CSetIpDlg::OnOK()
{
    // The device names file holds names in the code page of the resource set; a name it cannot
    // hold would come back changed.
    if (!LegacyCanHold(m_ui->nameEdit->text())) {
        ShowMessage(LoadString(IDS_NAME_NOT_SAVABLE), MB_OK, MB_ICONWARNING);
        m_ui->nameEdit->setFocus();
        m_ui->nameEdit->selectAll();
        return;
    }
    // Nothing reaches the members before this line, so a refused name or Cancel leaves them as the
    // caller set them.
    UpdateData(true);
    accept();
}

int CSetIpDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
