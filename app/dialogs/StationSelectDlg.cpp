/*
 * Gives the station choice its own form and a start value of -1, which stays when the dialog is
 * cancelled.
 */
#include "StationSelectDlg.h"

#include "ui_StationSelectDlg.h"

CStationSelectDlg::CStationSelectDlg(QWidget* parent)
    : CStationChoiceDlg(-1, parent)
{
    Ui::CStationSelectDlg ui;
    ui.setupUi(this);
    BindStationList(ui.stationList);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &CStationChoiceDlg::OnOK);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
