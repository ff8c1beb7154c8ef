#pragma once
// Export/Import Format: the file format of an export, an Excel workbook (0) or a CSV file (1).
// The graph watch asks with it too, for its curve data.
#include <QDialog>

class QRadioButton;
namespace Ui {
class CExportFormatDlg;
}

class CExportFormatDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kExcelFormat = 0;
    static constexpr int kCsvFormat = 1;

    explicit CExportFormatDlg(QWidget* parent = nullptr);
    ~CExportFormatDlg() override;

    void OnInitDialog();
    // Takes the chosen radio button and closes with OK.
    void OnOK();
    // false puts m_format into the radio buttons, true reads it back.
    void UpdateData(bool saveAndValidate = true);
    int exec() override;

    QRadioButton* ExcelButton() const;
    QRadioButton* CsvButton() const;

    int m_format = kExcelFormat;

private:
    Ui::CExportFormatDlg* m_ui;
};
