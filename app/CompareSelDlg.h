#pragma once
// The compare's choice of columns: factory against set value (0), factory against read value (1)
// or set against read value (2). The two that read the drive are offered only while one is
// connected.
#include <QDialog>

class QRadioButton;
namespace Ui {
class CCompareSelDlg;
}

class CCompareSelDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCompareSelDlg(QWidget* parent = nullptr);
    ~CCompareSelDlg() override;

    // Without a connected drive mode 0, alone; with one all three, mode 2 chosen.
    void OnInitDialog();
    // Takes the chosen radio button and closes with OK.
    void OnOK();
    int exec() override;

    QRadioButton* ModeButton(int mode) const;

    int m_mode = 2;

private:
    Ui::CCompareSelDlg* m_ui;
};
