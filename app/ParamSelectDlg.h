#pragma once
// Parameter Select: the simplified list (the simple group only, 0) or the complete list (groups
// 00 to 13, 1).
#include <QDialog>

class QRadioButton;
namespace Ui {
class CParamSelectDlg;
}

class CParamSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CParamSelectDlg(QWidget* parent = nullptr);
    ~CParamSelectDlg() override;

    // Starts from the frame's display mode.
    void OnInitDialog();
    // Takes the chosen radio button and closes with OK.
    void OnOK();
    // false puts m_displayMode into the radio buttons, true reads it back.
    void UpdateData(bool saveAndValidate = true);
    int exec() override;

    QRadioButton* SimplifiedButton() const;
    QRadioButton* CompleteButton() const;

    int m_displayMode = 1;

private:
    Ui::CParamSelectDlg* m_ui;
};
