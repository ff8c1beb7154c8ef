// A new project of every model, at either base frequency, opened in the group dialogs of groups
// 00 to 03 and committed unchanged: the shipped values lie inside every range of the pages, so
// nothing is refused and nothing gets a change mark.
#include "PagesTestEnv.h"

#include "DriveTables.h"

using namespace pagestest;

class TestPagesDefaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env.InitCase();
        m_env.Start();
    }
    void cleanupTestCase() { m_env.Stop(); }

    void shippedValuesCommitUnchanged_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("baseFrequency");
        for (const ModelEntry& entry : g_modelTable) {
            for (int base : {0, 1})
                QTest::addRow("%s %d", entry.name, base) << entry.code << base;
        }
    }
    void shippedValuesCommitUnchanged()
    {
        QFETCH(int, model);
        QFETCH(int, baseFrequency);
        m_env.NewProject(model);
        m_env.Frame()->m_baseFrequency = baseFrequency;
        m_env.Doc()->ApplyBaseFrequencyDefaultsAll();
        for (int group = 0; group <= 3; ++group) {
            auto dialog = m_env.Open(group);
            for (int tab = 0; tab < dialog->PageCount(); ++tab)
                QVERIFY(dialog->Page(tab));
            MessageRecorder messages;
            dialog->OnOK();
            QCOMPARE(QString::number(group) + messages.Texts().join(QLatin1Char('|')), QString::number(group));
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            for (int param = 0; param < 100; ++param)
                QVERIFY2(!m_env.Doc()->m_changed[group][param], qPrintable(QStringLiteral("%1-%2").arg(group).arg(param)));
        }
    }

private:
    PagesEnv m_env;
};

QTEST_MAIN(TestPagesDefaults)
#include "tst_pages00_03_defaults.moc"
