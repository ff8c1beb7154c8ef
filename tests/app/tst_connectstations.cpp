/*
 * Checks how the station dialogs fill their list from the shared frame state and what they report
 * on OK and on Cancel. Each test gets a new state with three stations, which the dialogs reach
 * through the global set by SetFrameState(), so that must happen before a dialog is used.
 */
#include "FrameState.h"
#include "ModalRunner.h"
#include "TestEnv.h"
#include "dialogs/ReadStationDlg.h"
#include "dialogs/StationSelectDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

// The two station dialogs list the frame's stations in list order and give the chosen one.
class TestConnectStations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(LoadTestResources()); }
    void init()
    {
        m_frame = std::make_unique<CFrameState>();
        SetFrameState(m_frame.get());
        // The order 3, 1, 12 is neither numeric nor alphabetical, so sorting of either kind would
        // be noticed.
        m_frame->m_stations = {3, 1, 12};
    }
    void cleanup()
    {
        SetModalHandler(nullptr);
        // Clears the global pointer before the state it points to is destroyed.
        SetFrameState(nullptr);
        m_frame.reset();
    }

    void listsStationsUnsortedAndTakesTheChoice()
    {
        CStationSelectDlg dialog;
        dialog.OnInitDialog();
        QComboBox* list = dialog.StationList();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("3"));
        QCOMPARE(list->itemText(2), QStringLiteral("12"));
        QCOMPARE(list->currentIndex(), 0);
        list->setCurrentIndex(2);
        dialog.OnOK();
        QCOMPARE(dialog.m_station, 12);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A cancelled dialog keeps its starting value, which differs: 0 for reading and -1 for
    // selecting. Callers cannot use one common test for "none chosen".
    void cancelKeepsTheInitialStation()
    {
        SetModalHandler([](QDialog& dialog) {
            auto& choice = dynamic_cast<CStationChoiceDlg&>(dialog);
            choice.OnInitDialog();
            return int(QDialog::Rejected);
        });
        CReadStationDlg read;
        QCOMPARE(RunModal(read), int(QDialog::Rejected));
        QCOMPARE(read.m_station, 0);
        CStationSelectDlg select;
        QCOMPARE(RunModal(select), int(QDialog::Rejected));
        QCOMPARE(select.m_station, -1);
    }

    void okButtonRunsOnOK()
    {
        CReadStationDlg dialog;
        // The zero timer fires once exec() runs its event loop. The click then goes through the
        // real OK button, and list index 1 gives station 1.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.StationList()->setCurrentIndex(1);
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_station, 1);
    }

private:
    std::unique_ptr<CFrameState> m_frame;
};

QTEST_MAIN(TestConnectStations)
#include "tst_connectstations.moc"
