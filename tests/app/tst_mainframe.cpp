#include "MainFrm.h"
#include "ParamToolApp.h"
#include "TestEnv.h"

#include <QLabel>
#include <QtTest>

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(LoadTestResources()); }

    void paneWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("panes");
        QTest::newRow("1000") << 1000 << QList<int>{214, 142, 285, 142, 71};
        QTest::newRow("1400") << 1400 << QList<int>{300, 200, 400, 200, 100};
    }
    void paneWidths()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, panes);
        const auto widths = CMainFrame::PaneWidths(width);
        QCOMPARE(QList<int>(widths.begin(), widths.end()), panes);
    }

    void framePanesAndTitle()
    {
        CMainFrame frame;
        QCOMPARE(MainFrame(), &frame);
        QCOMPARE(frame.windowTitle(), QStringLiteral("K740-Tandrel V0.1"));
        frame.resize(1400, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.StatusPaneLabel(0)->text(), QStringLiteral("File name:"));
        QCOMPARE(frame.StatusPaneLabel(4)->text(), QStringLiteral("Unlink"));
        QCOMPARE(frame.StatusPaneLabel(2)->width(), CMainFrame::PaneWidths(frame.width())[2]);
        frame.SetStatusPane(4, QStringLiteral("Online"));
        QCOMPARE(frame.StatusPaneLabel(4)->text(), QStringLiteral("Online"));
        frame.SetStatusPane(1, QStringLiteral("1.020"));
        QCOMPARE(frame.StatusPaneLabel(1)->text(), QStringLiteral("Version:1.020"));
    }

    void programDirectoryEndsInSlash()
    {
        QVERIFY(CParamToolApp::ProgramDirectory().endsWith(QLatin1Char('/')));
    }
};

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
