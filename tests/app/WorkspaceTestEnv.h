#pragma once
// Shared aids of the workspace tests: scripted model and parameter-list dialogs, scripted file
// choosers, and readable summaries of the project tree and the parameter list.
#include "CJTreeCtrl.h"
#include "FileDialogService.h"
#include "ModalRunner.h"
#include "ModelSelectDlg.h"
#include "ParamListCtrl.h"
#include "ParamSelectDlg.h"

#include <QComboBox>
#include <QRadioButton>
#include <QStringList>
#include <deque>

// Answers the model choice and Parameter Select as a user would, through their controls, and
// notes the title of every dialog run.
class ScriptedDialogs {
public:
    ScriptedDialogs()
    {
        m_previous = SetModalHandler([this](QDialog& dialog) { return Run(dialog); });
    }
    ~ScriptedDialogs() { SetModalHandler(std::move(m_previous)); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    QStringList seen;
    bool accept = true;
    QString model = QStringLiteral("K740-2P5-Hxx");   // chosen by text; typed in when not listed
    int frequency = 0;
    int displayMode = 1;

private:
    int Run(QDialog& dialog)
    {
        seen << dialog.windowTitle();
        if (auto* models = dynamic_cast<CModelSelectDlg*>(&dialog)) {
            models->OnInitDialog();
            if (!accept)
                return QDialog::Rejected;
            const int index = models->ModelList()->findText(model);
            if (index < 0) {
                models->ModelList()->setEditable(true);
                models->ModelList()->setEditText(model);
            } else {
                models->ModelList()->setCurrentIndex(index);
                models->OnSelchangeModel();
            }
            models->FrequencyList()->setCurrentIndex(frequency);
            models->OnOK();
            return QDialog::Accepted;
        }
        if (auto* select = dynamic_cast<CParamSelectDlg*>(&dialog)) {
            select->OnInitDialog();
            if (!accept)
                return QDialog::Rejected;
            (displayMode == 0 ? select->SimplifiedButton() : select->CompleteButton())->setChecked(true);
            select->OnOK();
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }

    ModalHandler m_previous;
};

// Answers the save and open choosers from two scripts; an empty answer or an empty script cancels.
class ScriptedFiles {
public:
    ScriptedFiles()
    {
        m_previous = SetFileDialogHandler([this](const FileDialogRequest& request, QString* path) {
            std::deque<QString>& answers = request.save ? saveAnswers : openAnswers;
            ++(request.save ? saveCalls : openCalls);
            if (answers.empty())
                return false;
            *path = answers.front();
            answers.pop_front();
            return !path->isEmpty();
        });
    }
    ~ScriptedFiles() { SetFileDialogHandler(std::move(m_previous)); }
    ScriptedFiles(const ScriptedFiles&) = delete;
    ScriptedFiles& operator=(const ScriptedFiles&) = delete;

    std::deque<QString> saveAnswers;
    std::deque<QString> openAnswers;
    int saveCalls = 0;
    int openCalls = 0;

private:
    FileDialogHandler m_previous;
};

// "text=data" of every item in pre-order, children indented by one '>' per level.
inline QStringList TreeSummary(const QTreeWidget* tree)
{
    QStringList lines;
    const std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines << QString(depth, QLatin1Char('>')) + item->text(0) + QLatin1Char('=')
                     + QString::number(CCJTreeCtrl::ItemData(item));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

inline QTreeWidgetItem* TreeItemWithData(const QTreeWidget* tree, int data)
{
    QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree));
    for (; *it; ++it) {
        if (CCJTreeCtrl::ItemData(*it) == data)
            return *it;
    }
    return nullptr;
}

// The texts of one column, row by row.
inline QStringList ListColumn(const CParamListCtrl* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts << list->GetCellText(row, column);
    return texts;
}

// The row whose name cell holds this parameter code, -1 when none does.
inline int RowOfCode(const CParamListCtrl* list, const QString& code)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->GetCellText(row, 1).startsWith(QStringLiteral("    ") + code + QLatin1Char(' ')))
            return row;
    }
    return -1;
}
