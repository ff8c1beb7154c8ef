#pragma once
// The compare window: the defined parameters whose two compared texts differ, with Save (the
// text report) and Print. Modeless; Close hides it, and the next compare fills it again.
#include "CompareColumns.h"

#include <QDialog>

class QPrinter;
class QTableWidget;
namespace Ui {
class CCompareDlg;
}

class CCompareDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCompareDlg(QWidget* parent = nullptr);
    ~CCompareDlg() override;

    // The columns of m_mode, then the comparison of the active project into the list and into
    // the frame's m_compareResult.
    void OnInitDialog();
    void FillList();
    // Save: the report file chosen in the save dialog, written whole; a failure is reported.
    void OnSave();
    // Print: the print dialog, then the rows 40 a page.
    void OnPrint();
    // The pages of the rows on the printer; nothing without rows. False when it cannot start.
    bool PrintList(QPrinter& printer);

    int m_mode = 0;
    QTableWidget* m_list;
    std::vector<CompareRow> m_rows;

private:
    Ui::CCompareDlg* m_ui;
};
