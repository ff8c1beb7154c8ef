#pragma once
// The Station Select dialog: the one station of a write, a password command or automatic
// refresh; -1 until OK.
#include "StationChoiceDlg.h"

class CStationSelectDlg : public CStationChoiceDlg {
    Q_OBJECT
public:
    explicit CStationSelectDlg(QWidget* parent = nullptr);
};
