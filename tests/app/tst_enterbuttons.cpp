// The button that Enter presses in each dialog of the program (its default button once shown),
// or none. The windows that command a running drive have their own test of Enter.
#include "AboutDlg.h"
#include "AppTestEnv.h"
#include "CompareDlg.h"
#include "CompareSelDlg.h"
#include "FrameState.h"
#include "ModelSelectDlg.h"
#include "ParamGroupDlg.h"
#include "ParamSelectDlg.h"
#include "PrintTitleDlg.h"
#include "ProgressDlg.h"
#include "SmallKeyboardDlg.h"
#include "dialogs/AssignIpDlg.h"
#include "dialogs/CommParamDlg.h"
#include "dialogs/ConnectDlg.h"
#include "dialogs/ExportFormatDlg.h"
#include "dialogs/PasswordChangeDlg.h"
#include "dialogs/PasswordInputDlg.h"
#include "dialogs/PasswordSetDlg.h"
#include "dialogs/ReadStationDlg.h"
#include "dialogs/SetIpDlg.h"
#include "dialogs/StationSelectDlg.h"
#include "dialogs/UnwrittenMotorParamDlg.h"
#include "graph/CurveSetDlg.h"
#include "graph/SetTimeDlg.h"

#include <QPushButton>
#include <QtTest>
#include <functional>

using DialogMaker = std::function<QDialog*()>;
// Lets QTest carry the maker in a data column; addColumn and QFETCH need a type known to the
// meta-type system.
Q_DECLARE_METATYPE(DialogMaker)

class TestEnterButtons : public QObject {
    Q_OBJECT
private slots:
    // The frame state must be in place before a maker runs, because some of the dialogs list its
    // stations.
    void initTestCase()
    {
        QVERIFY(PrepareAppTest(m_dir));
        m_frame.m_stations = {1, 2};
        SetFrameState(&m_frame);
    }
    // The state is a member and goes away with the test object, so the global pointer is cleared
    // first.
    void cleanupTestCase() { SetFrameState(nullptr); }

    // Each row holds a function instead of a finished dialog, so a dialog is built when its own
    // row runs and a problem in one does not touch the others. A new dialog needs a row here with
    // its expected button text.
    void enterPressesTheDialogsOwnButton_data()
    {
        QTest::addColumn<DialogMaker>("make");
        QTest::addColumn<QString>("button");   // empty: Enter presses none
        const QString ok = QStringLiteral("OK");
        QTest::newRow("About") << DialogMaker([] { return new CAboutDlg; }) << ok;
        QTest::newRow("Compare") << DialogMaker([] { return new CCompareDlg; }) << QString();
        QTest::newRow("Compare Select") << DialogMaker([] { return new CCompareSelDlg; }) << ok;
        QTest::newRow("Model Select") << DialogMaker([] { return new CModelSelectDlg; }) << ok;
        QTest::newRow("Parameter Select") << DialogMaker([] { return new CParamSelectDlg; }) << ok;
        QTest::newRow("Print Title") << DialogMaker([] { return new CPrintTitleDlg; }) << ok;
        QTest::newRow("Progress") << DialogMaker([] { return new CProgressDlg; }) << QString();
        QTest::newRow("Assign IP") << DialogMaker([] { return new CAssignIpDlg; }) << ok;
        QTest::newRow("Communication Settings") << DialogMaker([] { return new CCommParamDlg; }) << ok;
        // The button that connects has its own caption, so the expected text is not the shared
        // "OK".
        QTest::newRow("Connect") << DialogMaker([] { return new CConnectDlg; }) << QStringLiteral("Connect");
        QTest::newRow("Export Format") << DialogMaker([] { return new CExportFormatDlg; }) << ok;
        QTest::newRow("Password Change") << DialogMaker([] { return new CPasswordChangeDlg; }) << ok;
        QTest::newRow("Password Input") << DialogMaker([] { return new CPasswordInputDlg; }) << ok;
        QTest::newRow("Password Set") << DialogMaker([] { return new CPasswordSetDlg; }) << ok;
        QTest::newRow("Set IP") << DialogMaker([] { return new CSetIpDlg; }) << ok;
        QTest::newRow("Read Station") << DialogMaker([] { return new CReadStationDlg; }) << ok;
        QTest::newRow("Station Select") << DialogMaker([] { return new CStationSelectDlg; }) << ok;
        // This dialog takes its content in the constructor; an empty list is enough to look at its
        // buttons.
        QTest::newRow("Unwritten Motor Parameters")
            << DialogMaker([] { return new CUnwrittenMotorParamDlg({}); }) << ok;
        QTest::newRow("Group parameters") << DialogMaker([] { return new CParamGroupDlg; }) << QString();
        QTest::newRow("Small Keyboard") << DialogMaker([] { return new CSmallKeyboardDlg; }) << QString();
        QTest::newRow("Curve Settings") << DialogMaker([] { return new CCurveSetDlg; }) << ok;
        QTest::newRow("Set Time") << DialogMaker([] { return new CSetTimeDlg; }) << ok;
    }
    // Builds the row's dialog, shows it and collects the text of its default buttons. The whole
    // list is compared, so a second default button fails the row just as a missing one does.
    void enterPressesTheDialogsOwnButton()
    {
        QFETCH(DialogMaker, make);
        QFETCH(QString, button);
        // The maker hands over ownership, and the smart pointer deletes the dialog even when a
        // check returns early.
        std::unique_ptr<QDialog> dialog(make());
        // Showing comes first because Qt may promote an auto-default button to default at that
        // moment; asking earlier could report none.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QStringList defaults;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isDefault())
                defaults << b->text();
        // An empty expectation becomes an empty list, not a list holding one empty string, so the
        // row passes when no button is default.
        QCOMPARE(defaults, button.isEmpty() ? QStringList() : QStringList{button});
    }

private:
    QTemporaryDir m_dir;
    CFrameState m_frame;
};

QTEST_MAIN(TestEnterButtons)
#include "tst_enterbuttons.moc"
