/*
 * Lets the user choose how the parameter list is shown. exec() first copies the frame's display
 * mode into m_displayMode and the radio buttons, then runs the dialog; OK reads the buttons back
 * before it closes. The choice stays in m_displayMode for the caller, since nothing here writes it
 * to the frame.
 */
#include "ParamSelectDlg.h"

#include "FrameState.h"
#include "ui_ParamSelectDlg.h"

CParamSelectDlg::CParamSelectDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::CParamSelectDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CParamSelectDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CParamSelectDlg::~CParamSelectDlg()
{
    delete m_ui;
}

QRadioButton* CParamSelectDlg::SimplifiedButton() const
{
    return m_ui->simplifiedButton;
}

QRadioButton* CParamSelectDlg::CompleteButton() const
{
    return m_ui->completeButton;
}

int CParamSelectDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CParamSelectDlg::OnInitDialog()
{
    // Without a frame state the last value stays, which is 1 in a new dialog.
    if (const CFrameState* frame = FrameState())
        m_displayMode = frame->m_displayMode;
    UpdateData(false);
}

void CParamSelectDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        if (m_ui->simplifiedButton->isChecked())
            m_displayMode = 0;
        else if (m_ui->completeButton->isChecked())
            m_displayMode = 1;
        return;
    }
    m_ui->simplifiedButton->setChecked(m_displayMode == 0);
    m_ui->completeButton->setChecked(m_displayMode == 1);
}

void CParamSelectDlg::OnOK()
{
    UpdateData(true);
    QDialog::accept();
}
