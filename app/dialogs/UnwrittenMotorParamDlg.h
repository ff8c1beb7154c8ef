#pragma once
// After a Write to a drive of another model of the same class: the motor parameters (group 02)
// that were left out, code and name, as the project's motor-parameter list gives them.
#include "ParamStore.h"

#include <QDialog>
#include <memory>
#include <vector>

class QTableWidget;
namespace Ui {
class CUnwrittenMotorParamDlg;
}

class CUnwrittenMotorParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUnwrittenMotorParamDlg(const std::vector<MotorParam>& motorParams, QWidget* parent = nullptr);
    ~CUnwrittenMotorParamDlg() override;

    // Columns "Code" and "Parameter Name", one row per motor parameter in list order.
    void OnInitDialog();
    int exec() override;

    QTableWidget* m_list;

private:
    std::unique_ptr<Ui::CUnwrittenMotorParamDlg> m_ui;
    std::vector<MotorParam> m_motorParams;
};
