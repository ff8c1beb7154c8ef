// The curve settings dialog and the Set Time dialog, filled and answered as a user would.
#include "FrameState.h"
#include "MessageRecorder.h"
#include "TestEnv.h"
#include "graph/CurveSetDlg.h"
#include "graph/SetTimeDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// These tests need no drive: the dialogs get their stations from the frame state, and the tests
// call the handlers directly. The dialogs' public members are both the input, set before
// OnInitDialog, and the output, read after OnOK.
class TestGraphSettings : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test; if the resources do not load, Qt Test runs none of the
    // others.
    void initTestCase() { QVERIFY(LoadTestResources()); }
    void init()
    {
        // Station numbers differ from their list indexes, so a mix-up of the two shows: index 1 is
        // station 3 and index 2 is station 5.
        m_frame.m_stations = {1, 3, 5};
        m_frame.m_bConnected = true;
        SetFrameState(&m_frame);
    }
    // The frame state is handed over as a bare pointer to a member, so it is withdrawn after each
    // test.
    void cleanup() { SetFrameState(nullptr); }
    void curveSettingsSelectStationAndItems();
    void limitEditsFilterTyping();
    void okChecksEachCurvesLimits();
    void setTimeTakesWholeNumbersAndAPositiveInterval();

private:
    // Must run before OnInitDialog, which fills the controls from these members. The limits 0.00
    // and 10.00 pass the check in OnOK, so a test has to change only the curve it is about.
    void FillDefaults(CCurveSetDlg& dialog)
    {
        for (int c = 0; c < 4; ++c) {
            dialog.m_itemName[c] = QStringLiteral("No display");
            dialog.m_maxText[c] = QStringLiteral("10.00");
            dialog.m_minText[c] = QStringLiteral("0.00");
        }
    }

    CFrameState m_frame;
};

void TestGraphSettings::curveSettingsSelectStationAndItems()
{
    CCurveSetDlg dialog;
    FillDefaults(dialog);
    dialog.m_stationIndex = 1;
    // The lookup ignores case: this finds "Output Current" at index 5. "Output" alone also begins
    // that entry, but index 2 comes first and wins.
    dialog.m_itemName[1] = QStringLiteral("output current");
    dialog.m_itemName[2] = QStringLiteral("Output");
    dialog.m_itemName[3] = QStringLiteral("Nothing like it");
    dialog.OnInitDialog();
    QCOMPARE(dialog.StationList()->count(), 3);
    QCOMPARE(dialog.StationList()->currentText(), QStringLiteral("3"));
    QCOMPARE(dialog.ItemList(0)->count(), 12);
    QCOMPARE(dialog.m_itemIndex[0], 0); // the search wraps round to the first entry
    QCOMPARE(dialog.m_itemIndex[1], 5);
    QCOMPARE(dialog.m_itemIndex[2], 2); // the first entry beginning with the text
    QCOMPARE(dialog.m_itemIndex[3], -1);
    QCOMPARE(dialog.ItemList(3)->currentIndex(), -1);
    QCOMPARE(dialog.MaxEdit(2)->text(), QStringLiteral("10.00"));

    dialog.StationList()->setCurrentIndex(2);
    // The station handler is called by hand with the new index, and OnOK then reports number 5 for
    // index 2.
    dialog.OnSelchangeStation(2);
    dialog.ItemList(0)->setCurrentIndex(8);
    MessageRecorder messages;
    dialog.OnOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_station, 5);
    QCOMPARE(dialog.m_stationIndex, 2);
    QCOMPARE(dialog.m_itemName[0], QStringLiteral("AVI Input"));
    // After OK the name is the list's own text, not the spelling that was passed in.
    QCOMPARE(dialog.m_itemName[1], QStringLiteral("Output Current"));
    QCOMPARE(dialog.m_itemIndex[0], 8);
    // A curve whose name no entry matches keeps its name.
    QCOMPARE(dialog.m_itemName[3], QStringLiteral("Nothing like it"));
    QCOMPARE(dialog.m_itemIndex[3], -1);

    // A remembered station index beyond the list selects nothing and keeps the station.
    CCurveSetDlg beyond;
    FillDefaults(beyond);
    // The list has three stations, so index 7 selects none. OK is still accepted, and the station
    // number set beforehand stays.
    beyond.m_stationIndex = 7;
    beyond.m_station = 1;
    beyond.OnInitDialog();
    QCOMPARE(beyond.StationList()->currentIndex(), -1);
    beyond.OnOK();
    QCOMPARE(beyond.result(), int(QDialog::Accepted));
    QCOMPARE(beyond.m_station, 1);
}

void TestGraphSettings::limitEditsFilterTyping()
{
    CCurveSetDlg dialog;
    FillDefaults(dialog);
    dialog.OnInitDialog();
    dialog.show();
    QLineEdit* max = dialog.MaxEdit(0);
    max->clear();
    // Tells the dialog that the field is now empty, so the typing starts from there; true stands
    // for the maximum, false for the minimum.
    dialog.OnChangeLimit(0, true);
    // The keys arrive one by one: 12.34 is taken and the third decimal refused. The sign, the
    // letter and the space typed next are refused as well.
    QTest::keyClicks(max, QStringLiteral("12.345"));
    QCOMPARE(max->text(), QStringLiteral("12.34"));
    QCOMPARE(dialog.m_maxText[0], QStringLiteral("12.34"));
    QTest::keyClicks(max, QStringLiteral("-x "));
    QCOMPARE(max->text(), QStringLiteral("12.34"));
    QLineEdit* min = dialog.MinEdit(3);
    min->clear();
    dialog.OnChangeLimit(3, false);
    // 7, 70, 700 and 7000 are taken in turn; the last zero, which would make 70000, is refused.
    QTest::keyClicks(min, QStringLiteral("70000"));
    QCOMPARE(min->text(), QStringLiteral("7000"));
}

void TestGraphSettings::okChecksEachCurvesLimits()
{
    CCurveSetDlg dialog;
    FillDefaults(dialog);
    dialog.OnInitDialog();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (qEnvironmentVariableIsSet("K740_SHOT_DIR"))
        dialog.grab().save(qEnvironmentVariable("K740_SHOT_DIR") + QStringLiteral("/curveset.png"));
    // Equal limits are refused: the maximum has to be strictly larger.
    dialog.MaxEdit(2)->setText(QStringLiteral("5"));
    dialog.MinEdit(2)->setText(QStringLiteral("5"));
    MessageRecorder messages;
    dialog.OnOK();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The maximum value must be larger than the minimum value!")});
    // Rejected is also the result of a dialog that was never answered, so the visibility check is
    // what shows that OK did not close it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), dialog.MaxEdit(2));
    QCOMPARE(dialog.MaxEdit(2)->selectedText(), QStringLiteral("5"));

    // An empty minimum counts as 0, so 5 is now larger. OK brings both limits to two decimals and
    // writes the text back into the field too.
    dialog.MinEdit(2)->clear();
    messages.Clear();
    dialog.OnOK();
    QVERIFY(messages.Texts().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_maxText[2], QStringLiteral("5.00"));
    QCOMPARE(dialog.m_minText[2], QStringLiteral("0.00"));
    QCOMPARE(dialog.MinEdit(2)->text(), QStringLiteral("0.00"));
}

void TestGraphSettings::setTimeTakesWholeNumbersAndAPositiveInterval()
{
    CSetTimeDlg dialog;
    QCOMPARE(dialog.m_minutes, 1L);
    QCOMPARE(dialog.m_seconds, 1L);
    // Set before OnInitDialog, to show that the fields are filled from the members and not from
    // the defaults 1 and 1.
    dialog.m_seconds = 0;
    dialog.OnInitDialog();
    if (qEnvironmentVariableIsSet("K740_SHOT_DIR")) {
        dialog.show();
        dialog.grab().save(qEnvironmentVariable("K740_SHOT_DIR") + QStringLiteral("/settime.png"));
    }
    QCOMPARE(dialog.MinutesEdit()->text(), QStringLiteral("1"));
    QCOMPARE(dialog.SecondsEdit()->text(), QStringLiteral("0"));
    MessageRecorder messages;
    // Text that is no whole number brings one message, and the field goes back to the last good
    // value.
    dialog.SecondsEdit()->setText(QStringLiteral("3x"));
    dialog.OnChangeSeconds();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer.")});
    QCOMPARE(dialog.SecondsEdit()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.m_seconds, 0L);

    // Only the total counts, so a negative part is allowed: -1 min 30 s is -30 s and refused, -1
    // min 90 s is 30 s and accepted. 35792 min is 2147520 s, above the limit of 2147483 s, whose
    // milliseconds still fit a 32-bit int.
    struct Case {
        const char* minutes;
        const char* seconds;
        const char* message;   // nullptr: accepted
    } cases[] = {
        {"0", "0", "The interval time must be more than 0s !"},
        {"-1", "30", "The interval time must be more than 0s !"},
        {"35792", "0", "The interval time must be at most 2147483 s!"},
        {"0", "30", nullptr},
        {"-1", "90", nullptr},
    };
    for (const Case& c : cases) {
        messages.Clear();
        // One dialog serves all cases, so an Accepted left from the case before must not pass for
        // this one.
        dialog.setResult(QDialog::Rejected);
        dialog.MinutesEdit()->setText(QString::fromLatin1(c.minutes));
        dialog.SecondsEdit()->setText(QString::fromLatin1(c.seconds));
        dialog.OnOK();
        if (c.message) {
            QCOMPARE(messages.Texts(), QStringList{QString::fromLatin1(c.message)});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        } else {
            QVERIFY(messages.Texts().isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
    }
    // The parts are kept as entered, not turned into 0 min 30 s.
    QCOMPARE(dialog.m_minutes, -1L);
    QCOMPARE(dialog.m_seconds, 90L);
}

QTEST_MAIN(TestGraphSettings)
#include "tst_graphsettings.moc"
