#pragma once
// The pattern of the two station dialogs: one drop-down list of the connected stations, OK and
// Cancel. The chosen station is m_station once the dialog ends with OK.
#include <QDialog>

class QComboBox;

class CStationChoiceDlg : public QDialog {
    Q_OBJECT
public:
    // Fills the list from the frame's stations, in list order, and selects the first.
    void OnInitDialog();
    // Reads the selected station into m_station and closes with OK.
    void OnOK();
    int exec() override;

    QComboBox* StationList() const { return m_list; }

    int m_station;

protected:
    CStationChoiceDlg(int initialStation, QWidget* parent);
    // Binds the list control of the derived dialog's form.
    void BindStationList(QComboBox* list);

private:
    QComboBox* m_list = nullptr;
};
