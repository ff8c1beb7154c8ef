/*
 * Starts the choice at 0, which Cancel keeps; the form object can be local because the dialog owns
 * the widgets.
 */
#include "ReadStationDlg.h"

#include "ui_ReadStationDlg.h"

CReadStationDlg::CReadStationDlg(QWidget* parent)
    : CStationChoiceDlg(0, parent)
{
    Ui::CReadStationDlg ui;
    ui.setupUi(this);
    BindStationList(ui.stationList);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &CStationChoiceDlg::OnOK);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
