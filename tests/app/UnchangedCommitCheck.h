#pragma once
// A check shared by the page tests: a new project of every model, opened in each of the given
// groups and committed unchanged, is accepted without a message, keeps its set values and gets
// no change mark.
#include "DocumentTemplate.h"
#include "DriveTables.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ParamGroupDlg.h"
#include "ParamStore.h"
#include "ParamToolApp.h"

#include <QStringList>
#include <QtTest>
#include <initializer_list>

inline QStringList SetValuesOf(const CM380Doc& doc, int group)
{
    QStringList values;
    for (const ParamEntry& entry : doc.m_groups[size_t(group)].entries)
        values.append(entry.setValue);
    return values;
}

inline void CheckEveryModelCommitsUnchanged(CParamToolApp& app, std::initializer_list<int> groups)
{
    MessageRecorder messages;
    CMainFrame* frame = app.Frame();
    for (const ModelEntry& model : g_modelTable) {
        frame->m_projectModel = model.code;
        frame->m_projectModelName = QString::fromLatin1(model.name);
        QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        for (int group : groups) {
            CM380Doc* doc = frame->GetActiveDocument();
            const QStringList before = SetValuesOf(*doc, group);
            CParamGroupDlg dialog(frame);
            dialog.m_group = group;
            dialog.m_focusParam = -1;
            dialog.OnInitDialog();
            dialog.show();
            dialog.OnOK();
            QVERIFY2(dialog.result() == int(QDialog::Accepted), model.name);
            QCOMPARE(messages.Texts(), QStringList());
            QCOMPARE(SetValuesOf(*doc, group), before);
            for (int param = 0; param < kParamsPerGroup; ++param)
                QVERIFY2(!doc->m_changed[group][param],
                         qPrintable(QStringLiteral("%1 %2-%3").arg(model.name).arg(group).arg(param)));
        }
    }
}
