/*
 * Lets the user pick a model and a base frequency, and leaves the choice in public members for the
 * caller to read after OK. exec() first calls OnInitDialog, which loads the list file, fills the
 * combo box and preselects the open project's model. A new choice in the box updates m_modelIndex
 * and the description; OnOK copies the text and both indexes out of the controls before closing.
 */
#include "ModelSelectDlg.h"

#include "FrameState.h"
#include "ModelListFile.h"
#include "ui_ModelSelectDlg.h"

#include <algorithm>

CModelSelectDlg::CModelSelectDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::CModelSelectDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CModelSelectDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->modelList, &QComboBox::activated, this, &CModelSelectDlg::OnSelchangeModel);
}

CModelSelectDlg::~CModelSelectDlg()
{
    // The form object is no QObject, so it needs an explicit delete; the widgets belong to the
    // dialog.
    delete m_ui;
}

QComboBox* CModelSelectDlg::FrequencyList() const
{
    return m_ui->frequencyList;
}

QComboBox* CModelSelectDlg::ModelList() const
{
    return m_ui->modelList;
}

QLabel* CModelSelectDlg::DescriptionText() const
{
    return m_ui->descriptionText;
}

void CModelSelectDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_baseFreqIndex = m_ui->frequencyList->currentIndex();
        m_modelIndex = m_ui->modelList->currentIndex();
        return;
    }
    m_ui->descriptionText->setText(m_description);
    m_ui->frequencyList->setCurrentIndex(m_baseFreqIndex);
    m_ui->modelList->setCurrentIndex(m_modelIndex);
}

// QDialog::exec() is virtual, so RunModal reaches this override too. A modal handler that replaces
// exec() has to call OnInitDialog itself to get a filled list.
int CModelSelectDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CModelSelectDlg::OnInitDialog()
{
    // Sets the frequency; the model selection is made again below, once the list is filled.
    UpdateData(false);
    const CFrameState* frame = FrameState();
    LoadModelFile((frame ? frame->m_programDir : QString()) + QStringLiteral("K740.SPE"));
    m_ui->modelList->clear();
    for (const QString& model : m_models)
        m_ui->modelList->addItem(model);
    const int found = FindModel(m_models, frame ? frame->m_projectModelName : QString());
    const int selected = found >= 0 ? found : 0;
    m_ui->modelList->setCurrentIndex(m_models.empty() ? -1 : selected);
    if (!m_descriptions.empty()) {
        // Selecting by code does not emit activated, so the description has to be set here.
        ShowDescription(selected);
        // The index is held within a description list shorter than the model list: selected 4 with
        // 3 descriptions reads entry 2.
        m_description = m_descriptions[static_cast<size_t>(std::min(selected, static_cast<int>(m_descriptions.size()) - 1))];
    }
}

void CModelSelectDlg::OnSelchangeModel()
{
    m_modelIndex = m_ui->modelList->currentIndex();
    ShowDescription(m_modelIndex);
}

void CModelSelectDlg::OnOK()
{
    m_modelText = m_ui->modelList->currentText();
    m_baseFreqIndex = m_ui->frequencyList->currentIndex();
    UpdateData(true);
    QDialog::accept();
}

void CModelSelectDlg::LoadModelFile(const QString& path)
{
    ::ModelList list = LoadModelList(path);
    m_models = std::move(list.models);
    m_descriptions = std::move(list.descriptions);
}

int CModelSelectDlg::FindModel(const std::vector<QString>& models, const QString& name)
{
    if (name.isEmpty())
        return -1;
    const int count = static_cast<int>(models.size());
    // With 3 entries the modulo gives the order 1, 2, 0.
    for (int step = 1; step <= count; ++step) {
        const int i = step % count;
        if (models[static_cast<size_t>(i)].startsWith(name, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void CModelSelectDlg::ShowDescription(int index)
{
    // An index without a description clears the label instead of leaving the previous text.
    QString text;
    if (index >= 0 && index < static_cast<int>(m_descriptions.size()))
        text = m_descriptions[static_cast<size_t>(index)];
    m_ui->descriptionText->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
