#pragma once
// The model choice of File New: the models of the model list file "K740.SPE" with their
// descriptions, and the base frequency (50 or 60 Hz) of the new project's factory values.
#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
namespace Ui {
class CModelSelectDlg;
}

class CModelSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CModelSelectDlg(QWidget* parent = nullptr);
    ~CModelSelectDlg() override;

    // Reads the model list of the program directory, lists its models and selects the open
    // project's model (the first entry when it is not listed), with its description.
    void OnInitDialog();
    // Takes the model text and the frequency choice, then closes with OK.
    void OnOK();
    // Shows the description of the model now selected.
    void OnSelchangeModel();
    // Replaces m_models and m_descriptions with the file's; both empty when it cannot be read.
    void LoadModelFile(const QString& path);
    // Exchanges the members with the controls: false puts them into the controls, true reads the
    // two choices back (the description is only shown).
    void UpdateData(bool saveAndValidate = true);
    int exec() override;

    // The entry that begins with name (case ignored), searched from the second entry on and then
    // the first; -1 for none or an empty name.
    static int FindModel(const std::vector<QString>& models, const QString& name);

    QComboBox* FrequencyList() const;
    QComboBox* ModelList() const;
    QLabel* DescriptionText() const;

    std::vector<QString> m_models;
    std::vector<QString> m_descriptions;
    QString m_modelText;
    QString m_description;
    int m_baseFreqIndex = 0;
    int m_modelIndex = 0;

private:
    void ShowDescription(int index);

    Ui::CModelSelectDlg* m_ui;
};
