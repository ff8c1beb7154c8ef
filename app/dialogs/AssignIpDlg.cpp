/*
 * Carries an address and a MAC text between two members and two edits. The constructor leaves the
 * edits unfilled, so members set by a caller show only after UpdateData(false). OK stores both
 * texts as typed and closes; Cancel leaves the members unchanged.
 */
#include "AssignIpDlg.h"

#include "Ipv4Edit.h"
#include "ui_AssignIpDlg.h"

CAssignIpDlg::CAssignIpDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CAssignIpDlg>())
{
    m_ui->setupUi(this);
    MakeIpv4Edit(m_ui->ipEdit);
    m_ui->macEdit->setMaxLength(kMaxMacLength);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CAssignIpDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CAssignIpDlg::~CAssignIpDlg() = default;

void CAssignIpDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_ip = m_ui->ipEdit->text();
        m_mac = m_ui->macEdit->text();
    } else {
        m_ui->ipEdit->setText(m_ip);
        m_ui->macEdit->setText(m_mac);
    }
}

void CAssignIpDlg::OnOK()
{
    UpdateData(true);
    accept();
}
