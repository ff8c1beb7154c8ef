// The pump-control pages in a test host: the unit flag's two forms in load, timer, filter, check,
// commit and write; the model and version gates of the code button; and the group dialog that
// holds them without ever creating them.
#include "PagesTestEnv.h"
#include "RowLabel.h"
#include "pump/PumpPages.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>

using namespace pagestest;

namespace {
// The three answers of the code button: a value refused by the write check, a completed write, and
// a row refused by the model and version gate.
const QString kBeyond = QStringLiteral("Beyond the range!");
const QString kWritten = QStringLiteral("Write successful!");
const QString kRetained = QStringLiteral("The parameter is retained in the M380 version!");

// The gate looks at the whole model number. Without the added 1205 the same two codes behave like
// the plain model 1205, as gateTable shows.
constexpr int kOlderPump = 0x1100000 + 1205;
constexpr int kNewerPump = 0x1110000 + 1205;

QString RangeText(const QWidget& page, int id)
{
    // The label is found by its object name, for instance range1075, so the id must be one that
    // the given page has.
    return page.findChild<QLabel*>(QStringLiteral("range%1").arg(id))->text();
}

// A group 14 of the pump-control records 14-00 to 14-77, set values "1" unless given.
void UsePumpRecords(CM380Doc* doc)
{
    // Swaps the whole entry list and leaves the change marks alone. Call it before a page is
    // created, because the page loads its names and values then, and before taking pointers from
    // Entry(), which the swap makes stale.
    std::vector<ParamEntry> entries(78);
    for (int i = 0; i < 78; ++i) {
        entries[size_t(i)].codeAndName = QString::asprintf("14-%02d Pump parameter %d", i, i);
        entries[size_t(i)].setValue = QStringLiteral("1");
        entries[size_t(i)].present = 1;
    }
    doc->m_groups[14].entries = entries;
}
} // namespace

class TestPumpPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.InitCase(); }

    void init()
    {
        m_env.Start(1205);
        m_env.Sim().AddPumpGroup(1);
        // The host becomes the parent of the pages, which is why the tests create them with a bare
        // new and do not delete them.
        m_host = std::make_unique<QWidget>();
        m_host->resize(640, 400);
    }

    void cleanup()
    {
        // The pages go before the environment, since their timers read the unit flag from the
        // frame.
        m_host.reset();
        m_env.Stop();
    }

    void groupDialogHoldsThePagesWithoutWindows()
    {
        CM380Doc* doc = m_env.Doc();
        // A copy of the values, to compare with after both dialogs have been closed with OK.
        std::vector<QString> fValues;
        for (const ParamEntry& entry : doc->m_groups[14].entries)
            fValues.push_back(entry.setValue);
        // Group 14 is where the pump pages would have their rows; group 0 shows that the pages are
        // just as idle in a dialog for another group.
        for (int group : {0, 14}) {
            auto dialog = m_env.Open(group);
            PumpPages& pump = *dialog->m_pumpPages;
            for (CPumpPage* page : std::initializer_list<CPumpPage*>{&pump.m_page1400, &pump.m_page1410, &pump.m_page1420,
                                                                     &pump.m_page1431, &pump.m_page1475}) {
                QVERIFY(page->children().size() <= 1);   // its timer at most: no template, no controls
                QVERIFY(!page->Timer().isActive());
                QVERIFY(!page->isVisible());
                QCOMPARE(page->m_focusParam, -1);
            }
            // OK runs on a dialog whose pump pages were not created. Their empty rows must not be
            // committed over the stored values, which the loops below check.
            dialog->OnOK();
        }
        QCOMPARE(m_env.Frame()->m_pumpUnitPercent, 1);
        for (size_t i = 0; i < fValues.size(); ++i)
            QCOMPARE(doc->m_groups[14].entries[i].setValue, fValues[i]);
        for (int i = 0; i < kParamsPerGroup; ++i)
            QCOMPARE(doc->m_changed[14][i], 0);
    }

    // On a project of the simple group the pump rows find no record of theirs: they load empty,
    // and commit and write leave the F values and change marks alone.
    void pagesOnTheSimpleGroupLeaveItAlone()
    {
        CM380Doc* doc = m_env.Doc();
        // A known value and a mark already set on 14-02: this way a page that wrongly clears the
        // mark is noticed as well as one that wrongly sets it.
        doc->Entry(14, 2)->setValue = QStringLiteral("30.00");
        doc->m_changed[14][2] = 1;
        std::vector<QString> before;
        for (const ParamEntry& entry : doc->m_groups[14].entries)
            before.push_back(entry.setValue);
        for (CPumpPage* page : std::initializer_list<CPumpPage*>{new CPage1400, new CPage1410, new CPage1420,
                                                                 new CPage1431, new CPage1475}) {
            page->Create(m_host.get());
            // With no matching record there is no name to show, so the label falls back to the
            // bare code, such as 14-00.
            QCOMPARE(page->Label(0)->text(), QString::asprintf("14-%02d", page->Rows()[0].param));
            page->OnOK();
        }
        ScriptedStations stations;
        MessageRecorder messages;
        auto* page1400 = m_host->findChild<CPage1400*>();
        // The edits loaded empty, so they get a value before the write is tried.
        for (int edit : {1034, 1035, 1039})
            page1400->Edit(edit)->setText(QStringLiteral("5"));
        page1400->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        for (size_t i = 0; i < before.size(); ++i)
            QCOMPARE(doc->m_groups[14].entries[i].setValue, before[i]);
        // The write itself succeeds, but 14-02 keeps its mark. A successful write clears the mark
        // only where the row has a record of its own, as unitRowLoadCommitAndWrite shows.
        QCOMPARE(doc->m_changed[14][2], 1);
        for (int i = 0; i < kParamsPerGroup; ++i)
            QCOMPARE(doc->m_changed[14][i], i == 2 ? 1 : 0);
    }

    // A unit row of each page in both forms: its load, range text, commit, change mark and write.
    void unitRowLoadCommitAndWrite_data()
    {
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rangeStatic");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<int>("registerValue");
        // The two forms of one stored 12.34: as a pressure it keeps two decimals and is sent times
        // 100, so 55.50 becomes 5550; as a percentage it is cut to 12 and sent as it stands.
        QTest::newRow("14-09 pressure") << 1400 << 9 << 1075 << 0 << "12.34" << "0.01~650.00" << "55.5" << "55.50" << 5550;
        QTest::newRow("14-09 percentage") << 1400 << 9 << 1075 << 1 << "12" << "1~100" << "55" << "55" << 55;
        // The top of the pressure range: 65000 fits an unsigned 16-bit register but not a signed
        // one.
        QTest::newRow("14-15 pressure") << 1410 << 5 << 1076 << 0 << "12.34" << "0.00~650.00" << "650" << "650.00" << 65000;
        QTest::newRow("14-15 percentage") << 1410 << 5 << 1076 << 1 << "12" << "0~100" << "0" << "0" << 0;
        QTest::newRow("14-24 pressure") << 1420 << 3 << 1075 << 0 << "12.34" << "0.00~65.00" << "64.99" << "64.99" << 6499;
        QTest::newRow("14-24 percentage") << 1420 << 3 << 1075 << 1 << "12" << "0~10" << "10" << "10" << 10;
        // 0.29 times 100 comes out slightly below 29 in binary floating point, so a write that cut
        // the decimals off without rounding would send 28.
        QTest::newRow("14-34 pressure") << 1431 << 1 << 1075 << 0 << "12.34" << "0.01~650.00" << "0.29" << "0.29" << 29;
        QTest::newRow("14-34 percentage") << 1431 << 1 << 1075 << 1 << "12" << "1~100" << "100" << "100" << 100;
    }
    void unitRowLoadCommitAndWrite()
    {
        QFETCH(int, pageNumber);
        QFETCH(int, row);
        QFETCH(int, rangeStatic);
        QFETCH(int, flag);
        // The flag is set before the page is created, because the load already chooses the form of
        // the value and the range text.
        m_env.Frame()->m_pumpUnitPercent = flag;
        CM380Doc* doc = m_env.Doc();
        UsePumpRecords(doc);
        CPumpPage* page = pageNumber == 1400   ? static_cast<CPumpPage*>(new CPage1400)
                          : pageNumber == 1410 ? static_cast<CPumpPage*>(new CPage1410)
                          : pageNumber == 1420 ? static_cast<CPumpPage*>(new CPage1420)
                                               : static_cast<CPumpPage*>(new CPage1431);
        const PageRow& unitRow = page->Rows()[size_t(row)];
        const int param = unitRow.param;
        // Set after UsePumpRecords, which would otherwise put "1" back.
        doc->Entry(14, param)->setValue = QStringLiteral("12.34");
        page->Create(m_host.get());
        QCOMPARE(page->Label(row)->text(), QString::asprintf("14-%02d Pump parameter %d", param, param));
        QLineEdit* edit = page->Edit(unitRow.Control());
        QTEST(edit->text(), "loaded");
        QTEST(RangeText(*page, rangeStatic), "range");
        QVERIFY(page->Timer().isActive());

        QFETCH(QString, typed);
        edit->setText(typed);
        // The order is the dialog's own: the exchange takes the texts from the edits, the
        // validation looks at them, and OK commits them to the document.
        QVERIFY(page->UpdateData(true));
        QVERIFY(page->ValidatePage());
        page->OnOK();
        QTEST(doc->Entry(14, param)->setValue, "committed");
        QCOMPARE(doc->m_changed[14][param], 1);
        for (const PageRow& kept : page->Rows()) {
            // A mark means that the text changed, so a row whose "1" comes back as "1" must stay
            // unmarked. Rows of other kinds are left out, because formatting alone can change a
            // text, as with 55.5 and 55.50.
            if (kept.kind == RowKind::List || kept.kind == RowKind::Integer)
                QCOMPARE(doc->m_changed[14][kept.param], 0);   // "1" committed as "1"
        }

        ScriptedStations stations;
        MessageRecorder messages;
        // Code buttons are numbered in row order from the first one, so the row index is enough to
        // find the button.
        page->OnCodeButton(CParamPage::kFirstCodeButton + row);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QTEST(int(m_env.Sim().Register(1, unitRow.reg)), "registerValue");
        // The drive now holds the value, so the row no longer counts as changed.
        QCOMPARE(doc->m_changed[14][param], 0);
        // The code button reads the version first and keeps it.
        QVERIFY(qAbs(doc->m_driveVersion - 1.234f) < 1e-4f);
    }

    // With percentages a unit row takes digits only, up to its maximum; with pressures decimals.
    void unitRowTyping()
    {
        UsePumpRecords(m_env.Doc());
        auto* page = new CPage1431;
        page->Create(m_host.get());
        QLineEdit* edit = page->Edit(1036);   // 14-38, 1 to 10 or 0.01 to 65.00
        MessageRecorder messages;
        // The order of the steps matters, since a refused text gives way to the last accepted one:
        // "5." falls back to "5", and after "10" both "11" and "7a" fall back to "10".
        for (const auto& [typed, shown] : {std::pair{"5", "5"}, std::pair{"5.", "5"}, std::pair{"10", "10"},
                                           std::pair{"11", "10"}, std::pair{"7a", "10"}}) {
            edit->setText(QString::fromLatin1(typed));
            QCOMPARE(edit->text(), QString::fromLatin1(shown));
        }
        // The filter reads the flag at every edit, so the new form applies at once, without a
        // timer tick or a new load.
        m_env.Frame()->m_pumpUnitPercent = 0;
        // Too many decimals are cut, so "5.255" becomes "5.25" and not the earlier "5."; a value
        // above the maximum is refused as a whole, so "65.01" returns to "65".
        for (const auto& [typed, shown] : {std::pair{"5.", "5."}, std::pair{"5.255", "5.25"}, std::pair{"65", "65"},
                                           std::pair{"65.01", "65"}}) {
            edit->setText(QString::fromLatin1(typed));
            QCOMPARE(edit->text(), QString::fromLatin1(shown));
        }
        // The filter corrects silently; a prompt while typing would be a failure.
        QCOMPARE(messages.Texts(), QStringList{});
    }

    void timerClampsAndRangeTexts()
    {
        UsePumpRecords(m_env.Doc());
        auto* p1400 = new CPage1400;
        auto* p1410 = new CPage1410;
        auto* p1420 = new CPage1420;
        auto* p1431 = new CPage1431;
        auto* p1475 = new CPage1475;
        for (CPumpPage* page : std::initializer_list<CPumpPage*>{p1400, p1410, p1420, p1431, p1475})
            page->Create(m_host.get());
        // This page has no row that depends on the unit, so it has nothing to refresh.
        QVERIFY(!p1475->Timer().isActive());
        // row, value before the tick, after it
        const struct {
            CPumpPage* page;
            int row;
            const char* typed;
            const char* ticked;
        } cases[] = {
            {p1400, 9, "150", "100"}, {p1400, 9, "0", "1"},    {p1410, 2, "150", "100"}, {p1410, 5, "-5", "-5"},
            {p1420, 3, "15", "10"},   {p1420, 3, "-1", "-1"},  {p1431, 1, "0", "1"},     {p1431, 1, "101", "100"},
            {p1431, 4, "0", "1"},     {p1431, 4, "20", "10"},  {p1431, 5, "0", "1"},     {p1431, 5, "12.7", "12"},
        };
        for (const auto& c : cases) {
            // Written into the page's value directly, since the edit's filter would refuse 150
            // before the tick could see it.
            c.page->m_textValue[size_t(c.row)] = QString::fromLatin1(c.typed);
            c.page->OnTimer();
            QCOMPARE(c.page->m_textValue[size_t(c.row)], QString::fromLatin1(c.ticked));
            QCOMPARE(c.page->Edit(c.page->Rows()[size_t(c.row)].Control())->text(), QString::fromLatin1(c.ticked));
        }
        QCOMPARE(RangeText(*p1410, 1075), QStringLiteral("0~100"));
        QCOMPARE(RangeText(*p1420, 1075), QStringLiteral("0~10"));
        QCOMPARE(RangeText(*p1431, 1076), QStringLiteral("1~10"));

        // The unit list switches to pressures: the next tick shows their ranges and leaves values.
        p1420->Combo(1025)->setCurrentIndex(0);
        // The handler is called by hand after the list was set. It stores the choice in the frame,
        // where the other pages pick it up at their next tick.
        p1420->OnSelchangeUnit();
        QCOMPARE(m_env.Frame()->m_pumpUnitPercent, 0);
        // The same 150 that was cut to 100 above; with pressures the tick must leave it.
        p1400->m_textValue[9] = QStringLiteral("150");
        for (CPumpPage* page : std::initializer_list<CPumpPage*>{p1400, p1410, p1420, p1431})
            page->OnTimer();
        QCOMPARE(p1400->m_textValue[9], QStringLiteral("150"));
        QCOMPARE(RangeText(*p1400, 1075), QStringLiteral("0.01~650.00"));
        QCOMPARE(RangeText(*p1410, 1076), QStringLiteral("0.00~650.00"));
        QCOMPARE(RangeText(*p1420, 1075), QStringLiteral("0.00~65.00"));
        QCOMPARE(RangeText(*p1431, 1075), QStringLiteral("0.01~650.00"));
        QCOMPARE(RangeText(*p1431, 1076), QStringLiteral("0.01~65.00"));
        QCOMPARE(RangeText(*p1431, 1077), QStringLiteral("0.01~650.00"));
        // The real timer ticks too.
        m_env.Frame()->m_pumpUnitPercent = 1;
        // Waits in the event loop until the page's own timer has fired, where the ticks above were
        // direct calls.
        QTRY_COMPARE(RangeText(*p1400, 1075), QStringLiteral("1~100"));
    }

    void rangeCheckAndWriteCheckDiffer()
    {
        CM380Doc* doc = m_env.Doc();
        UsePumpRecords(doc);
        auto* page = new CPage1400;
        page->Create(m_host.get());
        // 0.05 lies between the two checks: the page accepts and commits it, while the code button
        // finds it out of range and sends nothing.
        page->Edit(1034)->setText(QStringLiteral("0.05"));
        QVERIFY(page->UpdateData(true));
        QVERIFY(page->ValidatePage());
        page->OnOK();
        QCOMPARE(doc->Entry(14, 2)->setValue, QStringLiteral("0.05"));
        ScriptedStations stations;
        MessageRecorder messages;
        // Emptied first, so that an empty last write speaks for this press alone.
        m_env.Sim().ClearLog();
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{kBeyond});
        QVERIFY(m_env.LastWrite().empty());
        // The tenths rows 14-26 and 14-27 write their value times ten.
        auto* p1420 = new CPage1420;
        p1420->Create(m_host.get());
        p1420->Edit(1037)->setText(QStringLiteral("0.3"));
        p1420->Edit(1038)->setText(QStringLiteral("0.3"));
        messages.Clear();
        p1420->OnCodeButton(1010);
        p1420->OnCodeButton(1011);
        QCOMPARE(messages.Texts(), QStringList(2, kWritten));
        // The high byte of a register is the group and the low byte the parameter: 0x0E is 14 and
        // 0x1A is 26. The value 0.3 is stored there as 3.
        QCOMPARE(int(m_env.Sim().Register(1, 0x0E1A)), 3);
        QCOMPARE(int(m_env.Sim().Register(1, 0x0E1B)), 3);
    }

    void gateTable_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("anyRow");
        QTest::addColumn<bool>("newestRows");
        // Versions in thousandths, so 1092 is 1.092. They lie around the limits: an older pump
        // opens its ordinary rows at 1093 and the newest ones by 1100, a newer pump has the newest
        // rows closed at 1100 and open at 1130.
        const int versions[] = {1092, 1093, 1100, 1130};
        const struct {
            const char* name;
            int model;
            bool any[4];
            bool newest[4];
        } models[] = {
            {"1205", 1205, {true, true, true, true}, {false, false, false, false}},
            {"0x1100000", 0x1100000, {true, true, true, true}, {false, false, false, false}},
            {"older pump", kOlderPump, {false, true, true, true}, {false, false, true, true}},
            {"0x1110000", 0x1110000, {true, true, true, true}, {false, false, false, false}},
            {"newer pump", kNewerPump, {true, true, true, true}, {false, false, false, true}},
        };
        for (const auto& m : models) {
            // Row names join model and version, such as "older pump 1093", so a failure names its
            // case.
            for (int v = 0; v < 4; ++v)
                QTest::addRow("%s %d", m.name, versions[v]) << m.model << versions[v] << m.any[v] << m.newest[v];
        }
    }
    void gateTable()
    {
        QFETCH(int, model);
        QFETCH(int, version);
        QFETCH(bool, anyRow);
        QFETCH(bool, newestRows);
        // The version as the code button reads it from 13-01.
        const float read = float(version * 0.001);
        QCOMPARE(CPumpPage::PassesGate(0, model, read), anyRow);
        QCOMPARE(CPumpPage::PassesGate(39, model, read), anyRow);
        // Parameters 74 to 77 have the stricter gate; 0 and 39 above stand for the ordinary rows.
        for (int param : {74, 75, 76, 77})
            QCOMPARE(CPumpPage::PassesGate(param, model, read), newestRows);
    }

    // The gates on the line: a refusal sends nothing; a pass writes the row's register.
    void gatesOfTheCodeButton()
    {
        CM380Doc* doc = m_env.Doc();
        UsePumpRecords(doc);
        doc->Entry(14, 75)->setValue = QStringLiteral("42.5");
        doc->Entry(14, 77)->setValue = QStringLiteral("60");
        auto* p1400 = new CPage1400;
        auto* p1475 = new CPage1475;
        p1400->Create(m_host.get());
        p1475->Create(m_host.get());
        ScriptedStations stations;
        MessageRecorder messages;
        // Changed after the pages were created: the gate takes the model at the press, not at the
        // load.
        m_env.Frame()->m_projectModel = kOlderPump;
        m_env.Sim().SetRegister(1, 0x0D01, 1092);
        m_env.Sim().ClearLog();
        p1400->OnCodeButton(1005);
        p1475->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList(2, kRetained));
        QVERIFY(m_env.LastWrite().empty());
        // The version is read afresh for each press, even when the gate then refuses, and a
        // refused press still keeps what it read.
        QCOMPARE(m_env.ReadRegisters().count(0x0D01), 2);
        QVERIFY(qAbs(doc->m_driveVersion - 1.092f) < 1e-4f);

        messages.Clear();
        m_env.Sim().SetRegister(1, 0x0D01, 1093);
        p1400->OnCodeButton(1005);
        p1475->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), (QStringList{kWritten, kRetained}));
        // The last write is still the one for 14-00, value 1 to station 1, so the refused press
        // after it sent nothing.
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x0E00, 1));

        messages.Clear();
        m_env.Sim().SetRegister(1, 0x0D01, 1100);
        p1475->OnCodeButton(1005);
        p1475->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList(2, kWritten));
        // 14-75 has one decimal and goes out times ten, 42.5 as 425; 14-77 is a whole number and
        // goes out unchanged.
        QCOMPARE(int(m_env.Sim().Register(1, 0x0E4B)), 425);
        QCOMPARE(int(m_env.Sim().Register(1, 0x0E4D)), 60);

        messages.Clear();
        // The same version 1130 with two models: the bare code is refused and the pump model
        // passes, so the version alone does not open 14-76.
        m_env.Frame()->m_projectModel = 0x1110000;
        m_env.Sim().SetRegister(1, 0x0D01, 1130);
        p1475->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{kRetained});
        m_env.Frame()->m_projectModel = kNewerPump;
        messages.Clear();
        p1475->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
    }

    // 14-77 is unsigned, 1 to 100 by the data exchange; its filter tests only the maximum.
    void unsignedRowOf1475()
    {
        UsePumpRecords(m_env.Doc());
        auto* page = new CPage1475;
        page->Create(m_host.get());
        QLineEdit* edit = page->Edit(1036);
        edit->setText(QStringLiteral("100"));
        edit->setText(QStringLiteral("101"));
        QCOMPARE(edit->text(), QStringLiteral("100"));
        MessageRecorder messages;
        // 0 is below the minimum but gets past the filter, so the data exchange has to catch it.
        edit->setText(QStringLiteral("0"));
        QCOMPARE(messages.Texts().size(), 1);   // the exchange's prompt, and the text goes back
        QCOMPARE(edit->text(), QStringLiteral("100"));
        // Only the first three rows are used here; the controls of the other six must be hidden.
        // isVisibleTo() asks about the page itself, because the host is not shown and isVisible()
        // would be false for all of them.
        for (int r = 3; r < 9; ++r) {
            QVERIFY(!page->CodeButton(r)->isVisibleTo(page));
            QVERIFY(!page->Label(r)->isVisibleTo(page));
        }
    }

private:
    PagesEnv m_env;
    // Declared after the environment, so it is also destroyed before it if a test ends without
    // cleanup().
    std::unique_ptr<QWidget> m_host;
};

QTEST_MAIN(TestPumpPages)
#include "tst_pumppages.moc"
