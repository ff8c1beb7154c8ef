/*
 * Offers the three comparisons as radio buttons and leaves the choice in m_mode. Each exec first
 * runs OnInitDialog, which matches the buttons to the connection state, and OnOK reads them back.
 */
#include "CompareSelDlg.h"

#include "FrameState.h"
#include "ui_CompareSelDlg.h"

CCompareSelDlg::CCompareSelDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::CCompareSelDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CCompareSelDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CCompareSelDlg::~CCompareSelDlg()
{
    delete m_ui;
}

QRadioButton* CCompareSelDlg::ModeButton(int mode) const
{
    switch (mode) {
    case 0:
        return m_ui->defaultSetButton;
    case 1:
        return m_ui->defaultReadButton;
    // Any other number falls to this button, so callers always get one.
    default:
        return m_ui->setReadButton;
    }
}

int CCompareSelDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CCompareSelDlg::OnInitDialog()
{
    const CFrameState* frame = FrameState();
    // No frame state counts as not connected.
    const bool connected = frame && frame->m_bConnected;
    if (!connected)
        m_mode = 0;
    // Mode 0 needs no drive, so its button is left alone.
    ModeButton(1)->setEnabled(connected);
    ModeButton(2)->setEnabled(connected);
    ModeButton(m_mode)->setChecked(true);
}

void CCompareSelDlg::OnOK()
{
    // Only OK reads the buttons; a cancel leaves m_mode as OnInitDialog left it.
    for (int mode = 0; mode < 3; ++mode) {
        if (ModeButton(mode)->isChecked())
            m_mode = mode;
    }
    QDialog::accept();
}
