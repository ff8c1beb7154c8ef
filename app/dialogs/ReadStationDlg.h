#pragma once
// The Read dialog: the station that INV > Read and the compare read from; 0 until OK.
#include "StationChoiceDlg.h"

class CReadStationDlg : public CStationChoiceDlg {
    Q_OBJECT
public:
    explicit CReadStationDlg(QWidget* parent = nullptr);
};
