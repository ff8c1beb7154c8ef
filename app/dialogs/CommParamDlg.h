#pragma once
// Change Communication Parameters: the new station number, baud rate, stop bits and parity of
// the first connected drive. OK writes them to the drive and reopens the port to match; the
// dialog closes only when the drive answers at its new number.
#include <QDialog>
#include <memory>

class QComboBox;
namespace Ui {
class CCommParamDlg;
}

class CCommParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCommParamDlg(QWidget* parent = nullptr);
    ~CCommParamDlg() override;

    // The lists open on the present line settings; the station edit shows 1.
    void OnInitDialog();
    // Every change of the station edit: a text that is no station number 1 to 32 is reported
    // and the previous number is put back. An empty edit is left for the user to fill.
    void OnChangeStation();
    void OnOK();
    int exec() override;
    // Members to the controls (false) or back (true); false after the message of a station edit
    // that holds no number from 1 to 32.
    bool UpdateData(bool saveAndValidate);

    QComboBox* m_parityCombo;
    QComboBox* m_stopBitsCombo;
    QComboBox* m_baudCombo;
    unsigned m_station = 1;

private:
    std::unique_ptr<Ui::CCommParamDlg> m_ui;
};
