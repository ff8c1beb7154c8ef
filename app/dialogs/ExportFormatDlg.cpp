/*
 * Asks for one of two file formats, passing m_format to the radio buttons before the modal loop
 * and back on OK; a cancelled dialog leaves m_format as it was.
 */
#include "ExportFormatDlg.h"

#include "ui_ExportFormatDlg.h"

CExportFormatDlg::CExportFormatDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::CExportFormatDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CExportFormatDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CExportFormatDlg::~CExportFormatDlg()
{
    // The form object is held by a plain pointer and has no other owner, so it is deleted here.
    delete m_ui;
}

QRadioButton* CExportFormatDlg::ExcelButton() const
{
    return m_ui->excelFormatButton;
}

QRadioButton* CExportFormatDlg::CsvButton() const
{
    return m_ui->csvFormatButton;
}

int CExportFormatDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CExportFormatDlg::OnInitDialog()
{
    UpdateData(false);
}

void CExportFormatDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        // Anything but a checked CSV button counts as Excel, so the result is one of the two
        // constants.
        m_format = m_ui->csvFormatButton->isChecked() ? kCsvFormat : kExcelFormat;
        return;
    }
    m_ui->excelFormatButton->setChecked(m_format == kExcelFormat);
    m_ui->csvFormatButton->setChecked(m_format == kCsvFormat);
}

void CExportFormatDlg::OnOK()
{
    UpdateData(true);
    QDialog::accept();
}
