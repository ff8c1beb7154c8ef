#pragma once
// Print Title Set: the title, department and name of the printed listing's first page, each with
// a limit in bytes of the project's code page (title 30, name 25, department 40).
#include <QDialog>

class QLineEdit;
namespace Ui {
class CPrintTitleDlg;
}

class CPrintTitleDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDepartmentLimit = 40;
    static constexpr int kNameLimit = 25;
    static constexpr int kTitleLimit = 30;

    explicit CPrintTitleDlg(QWidget* parent = nullptr);
    ~CPrintTitleDlg() override;

    // Starts from the active project's titles, whole even where a project file held longer ones.
    void OnInitDialog();
    // Closes with OK when every text is within its limit; else says so, focuses the edit and
    // stays open.
    void OnOK();
    // false puts the members into the edits, true takes them back; true fails at a text over its
    // limit, after its message.
    bool UpdateData(bool saveAndValidate = true);
    int exec() override;

    QLineEdit* TitleEdit() const;
    QLineEdit* NameEdit() const;
    QLineEdit* DepartmentEdit() const;

    QString m_department;
    QString m_name;
    QString m_title;

private:
    Ui::CPrintTitleDlg* m_ui;
};
