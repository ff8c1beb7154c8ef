// The group dialog's pages read whole: every row label of every page of every group shows its
// whole text beside its value control, for a model of each voltage class, with the English and
// the Chinese resource set, and with the Chinese definition files of the source tree when they
// are there; and a dialog widened for its pages spreads its buttons as a narrow one does.
#include "AppTestEnv.h"
#include "DocumentTemplate.h"
#include "DriveTables.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "ParamGroupDlg.h"
#include "ParamPage.h"
#include "ParamToolApp.h"
#include "RowLabel.h"
#include "VoltageClass.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>
#include <map>

namespace {
// One model of each voltage class the pages tell apart.
std::map<int, const ModelEntry*> ModelOfEachClass()
{
    // Keyed by voltage class. emplace does nothing when the key is already there, so the first
    // model of each class in g_modelTable is the one tested. The map holds pointers into the
    // table, not copies.
    std::map<int, const ModelEntry*> models;
    for (const ModelEntry& model : g_modelTable)
        models.emplace(PageVoltageClass(model.code), &model);
    return models;
}

// A program directory with the build's definition files, overlaid with those of the folder.
bool LayOutDefinitions(const QString& overlay, const QString& target)
{
    // The order matters: the build's files go in first, so a file of the same name from the
    // overlay replaces it, and files the overlay lacks stay as built.
    for (const QString& from : {BuildDir(), overlay}) {
        // An empty overlay means no second folder; a QDir made from an empty string would list the
        // current directory instead.
        if (from.isEmpty())
            continue;
        const QDir dir(from);
        for (const QString& name : dir.entryList({QStringLiteral("*.DAT"), QStringLiteral("*.SPE")}, QDir::Files)) {
            // QFile::copy refuses to overwrite, so an earlier file has to go first. The result is
            // ignored because usually there is nothing to remove. The target must end in a slash,
            // as the name is simply appended.
            QFile::remove(target + name);
            if (!QFile::copy(dir.filePath(name), target + name))
                return false;
        }
    }
    return true;
}

// The faults of one page: labels narrower than their text, or over another control.
QStringList LabelFaults(const CParamPage& page)
{
    QStringList faults;
    const QFontMetrics metrics(page.font());
    for (int r = 0; r < int(page.Rows().size()); ++r) {
        // isVisibleTo asks whether the label would show if the page did, so pages on tabs that are
        // not in front are measured too.
        const CRowLabel* label = page.Label(r);
        if (!label || label->text().isEmpty() || !label->isVisibleTo(&page))
            continue;
        // Text exactly as wide as its label passes: 120 px in 120 is fine, 121 px in 120 is a
        // fault.
        const int needed = metrics.horizontalAdvance(label->text());
        if (needed > label->width())
            faults.append(QStringLiteral("%1: %2 px in %3").arg(label->text()).arg(needed).arg(label->width()));
        // geometry() is relative to the parent, so only the page's direct children can be compared
        // by their rectangles.
        for (const QWidget* other : page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != label && other->isVisibleTo(&page) && other->geometry().intersects(label->geometry()))
                faults.append(QStringLiteral("%1: over %2").arg(label->text(), other->objectName()));
        }
    }
    return faults;
}
} // namespace

// Each test builds its own CParamToolApp, sets the model on the frame before it opens a project,
// and calls OnInitDialog directly, which builds the pages without a modal loop.
class TestPageLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(PrepareAppTest(m_profile)); }

    void everyLabelShowsItsWholeText_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("definitions");
        QTest::newRow("English") << "en" << QString();
        QTest::newRow("Chinese set") << "zh" << QString();
        // Another folder of Chinese definition files can be named for a trial.
        const QByteArray named = qgetenv("K740_ZH_DEFINITIONS");
        const QString chinese = named.isEmpty() ? QStringLiteral(K740_SOURCE_DIR "/data/zh") : QString::fromLocal8Bit(named);
        // Without a PARAM.DAT in the folder the row is left out, and the test runs with the two
        // resource sets alone.
        if (QFile::exists(chinese + QStringLiteral("/PARAM.DAT")))
            QTest::newRow("Chinese definitions") << "zh" << chinese;
    }
    void everyLabelShowsItsWholeText()
    {
        QFETCH(QString, set);
        QFETCH(QString, definitions);
        QTemporaryDir programDir;
        QVERIFY(LayOutDefinitions(definitions, programDir.path() + QLatin1Char('/')));

        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        QVERIFY(LoadTestResources(set));
        QTranslator translator;
        // A set without a translation file installs nothing; removing the translator at the end is
        // then harmless.
        if (!ResourceSet::TranslationPath().isEmpty()) {
            QVERIFY(translator.load(ResourceSet::TranslationPath()));
            QCoreApplication::installTranslator(&translator);
        }
        CMainFrame* frame = app.Frame();
        frame->m_programDir = programDir.path() + QLatin1Char('/');

        QStringList faults;
        int pages = 0;
        for (const auto& [voltageClass, model] : ModelOfEachClass()) {
            frame->m_projectModel = model->code;
            frame->m_projectModelName = QString::fromLatin1(model->name);
            QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
            for (int group = 0; group < kGroupCount; ++group) {
                CParamGroupDlg dialog(frame);
                dialog.m_group = group;
                dialog.m_focusParam = -1;
                dialog.OnInitDialog();
                for (int tab = 0; tab < dialog.PageCount(); ++tab) {
                    const CParamPage* page = dialog.Page(tab);
                    QVERIFY(page);
                    ++pages;
                    // Faults are gathered rather than asserted here, so one run lists every bad
                    // label of all models.
                    for (const QString& fault : LabelFaults(*page))
                        faults.append(QStringLiteral("%1 (class %2): %3").arg(model->name).arg(voltageClass).arg(fault));
                }
            }
        }
        // The clean-up comes before the comparisons, because a failing check returns from the
        // function and would leave the chosen resource set loaded for the next test.
        QCoreApplication::removeTranslator(&translator);
        app.DocTemplate()->CloseAllDocuments();
        app.ExitInstance(0);
        QVERIFY(LoadTestResources());
        // The fixed total catches a voltage class or a page that drops out, which would otherwise
        // pass with no faults to report.
        QCOMPARE(pages, 2 * 33);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void wideDialogsSpreadTheirButtons()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        frame->m_projectModel = g_modelTable[0].code;
        frame->m_projectModelName = QString::fromLatin1(g_modelTable[0].name);
        QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        // The dialog dies when the lambda returns, so the width and the centres are handed out as
        // plain numbers.
        const auto buttons = [frame](int group, int* width) {
            CParamGroupDlg dialog(frame);
            dialog.m_group = group;
            dialog.m_focusParam = -1;
            dialog.OnInitDialog();
            *width = dialog.width();
            QList<int> centres;
            for (const char* name : {"button1045", "button1044", "buttonOk", "buttonCancel"})
                centres.append(dialog.findChild<QPushButton*>(QLatin1String(name))->geometry().center().x());
            return centres;
        };
        int narrow = 0;
        const QList<int> narrowCentres = buttons(0, &narrow);
        for (int group : {8, 10, 11}) {
            int wide = 0;
            const QList<int> centres = buttons(group, &wide);
            // Without a clearly wider dialog the proportion check below would prove little.
            QVERIFY(wide > narrow + 100);
            // The two ratios centre/width are compared by cross-multiplying, which avoids
            // division; the limit equals one pixel at the narrow scale. With widths 400 and 600, a
            // centre at 100 belongs at 150: 151 gives 151*400 - 100*600 = 400 and passes, 152
            // gives 800 and fails.
            for (int b = 0; b < centres.size(); ++b)
                QVERIFY2(qAbs(centres[b] * narrow - narrowCentres[b] * wide) <= wide,
                         qPrintable(QStringLiteral("group %1 button %2 at %3 of %4").arg(group).arg(b).arg(centres[b]).arg(wide)));
        }
        app.DocTemplate()->CloseAllDocuments();
        app.ExitInstance(0);
        QVERIFY(LoadTestResources());
    }

private:
    QTemporaryDir m_profile;
};

QTEST_MAIN(TestPageLabels)
#include "tst_pagelabels.moc"
