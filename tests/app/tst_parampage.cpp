// The page machinery on its own rules: the typing filters, the range check at its bounds, the
// data exchange prompts, a list value that names no item, Enter and Escape, the number pad's caret
// rule and its life with the group dialog, and the lit label's colour.
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ParamGroupDlg.h"
#include "ParamPage.h"
#include "ParamToolApp.h"
#include "RowLabel.h"
#include "SmallKeyboardDlg.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A page of group 01 with two decimal rows (0.01 to 599.00 in two places; 0.0 to 2.5 in one) and
// an integer row of 0 to 100, its controls made in code.
class DecimalTestPage : public CParamPage {
public:
    // Row indexes start at 0 while the parameter numbers start at 1, so m_textValue[0] belongs to
    // Entry(1, 1) and edit 1034. Keep the two apart when adding rows.
    DecimalTestPage()
        : CParamPage(1,
                     {DecimalRow(1, 0x0101, 1034, 2, 599.0, 0.01, 599.0), DecimalRow(2, 0x0102, 1035, 1, 2.5, 0.0, 2.5),
                      IntegerRow(3, 0x0103, 1036, 0, 100)},
                     CodeButtonRules())
    {
    }

    using CParamPage::RegisterValue;

protected:
    // The controls are told apart by object names made of a kind and an id, and the edit ids must
    // match those given to the rows in the constructor. The page is the parent of all of them and
    // deletes them.
    void SetupTemplate() override
    {
        for (int r = 0; r < 3; ++r) {
            (new QPushButton(this))->setObjectName(QStringLiteral("code%1").arg(kFirstCodeButton + r));
            (new CRowLabel(this))->setObjectName(QStringLiteral("label%1").arg(kFirstLabel + r));
            (new QLineEdit(this))->setObjectName(QStringLiteral("edit%1").arg(1034 + r));
        }
    }
};
} // namespace

// One application and document serve the whole class, unlike the small page, which is made anew
// for each test. A test that changes an entry beyond those init resets has to set or restore it
// itself. No drive is involved.
class TestParamPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The settings are redirected before the application is made, so that it starts from an
        // empty profile and leaves the user's own alone.
        QVERIFY(m_profileDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_profileDir.path());
        qputenv("XDG_CONFIG_HOME", (m_profileDir.path() + QStringLiteral("/config")).toLocal8Bit());
        QVERIFY(LoadTestResources());
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
    }

    void cleanupTestCase()
    {
        m_app->ExitInstance(0);
        m_app.reset();
    }

    void init()
    {
        // The set values come before Create because the page takes its first texts from the
        // document; the filter tests rely on 12.00 being shown.
        Doc()->Entry(1, 1)->setValue = QStringLiteral("12.00");
        Doc()->Entry(1, 2)->setValue = QStringLiteral("1.0");
        // A bare widget stands in for the group dialog, so the page is tested without tabs or
        // commit logic around it.
        m_host = std::make_unique<QWidget>();
        m_page = new DecimalTestPage;
        m_page->Create(m_host.get());
        m_page->show();
    }

    // The host takes the page with it, which leaves m_page dangling until the next init assigns it
    // again.
    void cleanup() { m_host.reset(); }

    // Each text is typed over "12.00" (the two-place row, maximum 599).
    void decimalFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leading point") << ".5" << "12.00";
        QTest::newRow("second point") << "1.2." << "12.00";
        QTest::newRow("minus sign") << "-1" << "12.00";
        QTest::newRow("letter") << "12a" << "12.00";
        // Extra decimals are cut off, whereas the refused texts bring back the previous one. Both
        // happen without a message.
        QTest::newRow("third decimal") << "1.234" << "1.23";
        QTest::newRow("maximum") << "599" << "599";
        // Over the maximum by the smallest step of two places, so the bound itself passes and the
        // next value does not.
        QTest::newRow("above maximum") << "599.01" << "12.00";
        // An empty field must be let through, or the user could not clear it to type a new number.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no decimals yet") << "7." << "7.";
        // Qt counts such characters as digits in QChar::isDigit, so the filter has to ask for 0 to
        // 9 itself.
        QTest::newRow("fullwidth digit") << QStringLiteral("1\uFF15") << "12.00";
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0665.\u0660") << "12.00";
    }
    void decimalFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MessageRecorder messages;
        // setText does not raise textEdited, so the result shows that the filter also acts on text
        // set from code, as the number pad does it.
        m_page->Edit(1034)->setText(typed);
        QCOMPARE(m_page->Edit(1034)->text(), shown);
        QCOMPARE(messages.Texts(), QStringList{});
    }

    void integerFilterOfTheGroup04Page()
    {
        auto dialog = OpenGroup(4);
        QLineEdit* edit = dialog->Page(0)->Edit(1034);
        // The cases run on one field and build on each other: 0 and 201 lie just outside 1 to 200
        // and leave the earlier 50 in place, then both bounds are accepted.
        for (const auto& [typed, shown] : {std::pair{"0", "50"}, std::pair{"201", "50"}, std::pair{"1", "1"},
                                           std::pair{"200", "200"}, std::pair{"", ""}}) {
            edit->setText(QString::fromLatin1(typed));
            QCOMPARE(edit->text(), QString::fromLatin1(shown));
        }
        // A text that is no integer draws the exchange's prompt and is put back.
        MessageRecorder messages;
        // The field is empty at this point, yet 200 comes back: the text restored is the last
        // number accepted, and emptying the field does not replace it.
        edit->setText(QStringLiteral("7x"));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QCOMPARE(edit->text(), QStringLiteral("200"));
        // So is one with a digit of another script: an atoi reading would keep the 1.
        messages.Clear();
        edit->setText(QStringLiteral("1\uFF15"));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QCOMPARE(edit->text(), QStringLiteral("200"));
    }

    void exchangeBoundsOf1203()
    {
        auto dialog = OpenGroup(12);
        QLineEdit* edit = dialog->Page(0)->Edit(1034);
        edit->setText(QStringLiteral("65535"));
        MessageRecorder messages;
        // The row takes the full range of an unsigned 16-bit register. One above it is caught by
        // the exchange, which names the bounds in its prompt and puts the last good text back.
        edit->setText(QStringLiteral("65536"));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer between 0 and 65535.")});
        QCOMPARE(edit->text(), QStringLiteral("65535"));
    }

    void rangeCheckAtItsBounds_data()
    {
        QTest::addColumn<QString>("twoPlaces");
        QTest::addColumn<QString>("onePlace");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("canonical");
        // 0 in this column means that no edit is expected to fail.
        QTest::addColumn<int>("failingEdit");
        QTest::newRow("minimum") << "0.01" << "0" << true << "0.01" << 0;
        QTest::newRow("maximum") << "599.00" << "2.5" << true << "599.00" << 0;
        QTest::newRow("one place short") << "12.5" << "1" << true << "12.50" << 0;
        QTest::newRow("below minimum") << "0.00" << "1" << false << "0.00" << 1034;
        // An empty text counts as 0, which is below 0.01. It is also left empty, not rewritten as
        // 0.00.
        QTest::newRow("empty reads as 0") << "" << "1" << false << "" << 1034;
        // The first row already has its two places although the page fails: the texts are brought
        // to form whether or not a later row is out of range.
        QTest::newRow("second row above") << "5" << "2.6" << false << "5.00" << 1035;
    }
    void rangeCheckAtItsBounds()
    {
        QFETCH(QString, twoPlaces);
        QFETCH(QString, onePlace);
        QFETCH(bool, passes);
        QFETCH(QString, canonical);
        QFETCH(int, failingEdit);
        // The values enter through the page's own texts and are pushed to the controls. Typed into
        // the field, a text such as 2.6 would meet the typing filter's maximum first and not get
        // as far as the range check.
        m_page->m_textValue[0] = twoPlaces;
        m_page->m_textValue[1] = onePlace;
        m_page->UpdateData(false);
        MessageRecorder messages;
        // The exchange must succeed even for values out of range; judging them is left to
        // ValidatePage.
        QVERIFY(m_page->UpdateData(true));
        QCOMPARE(m_page->ValidatePage(), passes);
        QCOMPARE(m_page->m_textValue[0], canonical);
        QCOMPARE(messages.Texts(), passes ? QStringList{} : QStringList{QStringLiteral("Beyond the range!")});
        if (failingEdit) {
            QLineEdit* failing = m_page->Edit(failingEdit);
            // The failing field is selected and focused so that typing replaces the bad value.
            // Asking the host for its focus widget works even when its window is not active.
            QCOMPARE(failing->selectedText(), failing->text());
            QCOMPARE(m_host->focusWidget(), failing);
        }
    }

    void commitTextsAndMarks()
    {
        // init resets neither the marks nor 01-03, so both are set here, before they are compared.
        Doc()->m_changed[1][1] = Doc()->m_changed[1][2] = Doc()->m_changed[1][3] = 0;
        Doc()->Entry(1, 3)->setValue = QStringLiteral("0");
        m_page->Edit(1034)->setText(QStringLiteral("12"));
        m_page->Edit(1036)->setText(QStringLiteral("0"));
        // OnOK commits the values the last exchange took from the controls, so UpdateData(true)
        // has to come first.
        QVERIFY(m_page->UpdateData(true));
        m_page->OnOK();
        // "12" commits as 12.00, equal to the set value: no mark.
        QCOMPARE(Doc()->Entry(1, 1)->setValue, QStringLiteral("12.00"));
        QCOMPARE(Doc()->m_changed[1][1], 0);
        QCOMPARE(Doc()->m_changed[1][3], 0);
        m_page->Edit(1035)->setText(QStringLiteral("2.5"));
        QVERIFY(m_page->UpdateData(true));
        // 2.5 differs from the set value 1.0 that init stored, so this second commit leaves a
        // mark.
        m_page->OnOK();
        QCOMPARE(Doc()->Entry(1, 2)->setValue, QStringLiteral("2.5"));
        QCOMPARE(Doc()->m_changed[1][2], 1);
    }

    // A decimal row's register value is (v + 0.001) x 10 or x 100, cut toward zero.
    void decimalRegisterValues()
    {
        // In binary floating point 0.29 x 100 comes out just under 29 and would be cut to 28. With
        // the added 0.001 it is 29.1 and cuts to 29.
        QCOMPARE(m_page->RegisterValue(0, QStringLiteral("0.29")), quint16(29));
        QCOMPARE(m_page->RegisterValue(0, QStringLiteral("599.00")), quint16(59900));
        QCOMPARE(m_page->RegisterValue(1, QStringLiteral("2.5")), quint16(25));
        // An integer row passes a negative number on as its 16-bit two's complement.
        QCOMPARE(m_page->RegisterValue(2, QStringLiteral("-1")), quint16(0xFFFF));
    }

    void listValueThatNamesNoItem()
    {
        // With no item for 7 the combo has no selection, but RowText still gives the stored text.
        // The commit must use that text, or opening and accepting the dialog would overwrite the
        // value with an index of -1.
        Doc()->Entry(4, 4)->setValue = QStringLiteral("7");
        Doc()->m_changed[4][4] = 0;
        auto dialog = OpenGroup(4);
        CParamPage* page = dialog->Page(0);
        QCOMPARE(page->Combo(1026)->currentIndex(), -1);
        QCOMPARE(page->RowText(4), QStringLiteral("7"));
        dialog->OnOK();
        QCOMPARE(Doc()->Entry(4, 4)->setValue, QStringLiteral("7"));
        QCOMPARE(Doc()->m_changed[4][4], 0);
        // The document is shared with the tests that follow, so the entry is put back.
        Doc()->Entry(4, 4)->setValue = QStringLiteral("0");
    }

    // By default a QDialog rejects on Escape and presses its default button on Enter. The keys go
    // to an edit, a code button and a combo, because each kind of control handles them in its own
    // way first.
    void enterAndEscapeDoNothing()
    {
        auto dialog = OpenGroup(4);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        page->Edit(1035)->setFocus();
        for (QWidget* target : {static_cast<QWidget*>(page->Edit(1035)), static_cast<QWidget*>(page->CodeButton(2)),
                                static_cast<QWidget*>(page->Combo(1025))}) {
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter);
            QTest::keyClick(target, Qt::Key_Escape);
        }
        // Visibility is what rules out a rejection here: a rejected dialog has the result 0, the
        // same as one still open.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), 0);
        QCOMPARE(messages.Texts(), QStringList{});
    }

    void numberPadCaretRule()
    {
        CSmallKeyboardDlg pad;
        pad.OnInitDialog();
        QLineEdit* edit = m_page->Edit(1034);
        // No target is set yet, so the key must do nothing.
        pad.OnKeyButton(1050);
        QCOMPARE(edit->text(), QStringLiteral("12.00"));
        pad.m_pTarget = edit;
        // The whole text selected: 5 replaces it, the caret behind it.
        edit->selectAll();
        // Button 1050 types 5, 1056 the point, 1052 a 1 and 1055 a 0.
        pad.OnKeyButton(1050);
        QCOMPARE(edit->text(), QStringLiteral("5"));
        QCOMPARE(edit->cursorPosition(), 1);
        pad.OnKeyButton(1056);
        pad.OnKeyButton(1052);
        QCOMPARE(edit->text(), QStringLiteral("5.1"));
        QCOMPARE(edit->cursorPosition(), 3);
        // A second point is refused by the filter: the caret stays where it would have gone.
        edit->setCursorPosition(1);
        // The point would make 5..1, which the filter refuses. The caret moves on only when the
        // field holds exactly the text the pad set.
        pad.OnKeyButton(1056);
        QCOMPARE(edit->text(), QStringLiteral("5.1"));
        QCOMPARE(edit->cursorPosition(), 1);
        // A third decimal is cut: the text differs from the one set, so the caret stays.
        edit->setCursorPosition(3);
        pad.OnKeyButton(1055);
        QCOMPARE(edit->cursorPosition(), 4);
        // 5.100 is cut back to 5.10, so the caret stays at 4, where the first 0 had left it.
        pad.OnKeyButton(1055);
        QCOMPARE(edit->text(), QStringLiteral("5.10"));
        QCOMPARE(edit->cursorPosition(), 4);
    }

    // The pad hangs on the view, not on the dialog, so the dialog has to close it on both ways
    // out.
    void numberPadLivesWithTheDialog()
    {
        CM380View* view = m_app->Frame()->GetActiveView();
        {
            auto dialog = OpenGroup(4);
            dialog->OnSmallKeyboard();
            // A QPointer turns null when its object is deleted, which lets the test watch the
            // pad's destruction.
            QPointer<CSmallKeyboardDlg> first = view->m_pSmallKeyboard;
            QVERIFY(first && first->isVisible());
            QVERIFY(!first->m_pTarget);
            dialog->OnSmallKeyboard();
            QCOMPARE(view->m_pSmallKeyboard, first);
            // Its own close box: a later press makes a new one.
            first->close();
            // The deletion may wait for the event loop, so it is polled. The view's own pointer
            // must be null as well, or the next press would reach for the deleted pad.
            QTRY_VERIFY(!first);
            QVERIFY(!view->m_pSmallKeyboard);
            dialog->OnSmallKeyboard();
            QVERIFY(view->m_pSmallKeyboard);
            view->m_pKeyboardTarget = dialog->Page(0)->Edit(1035);
            // The target is an edit inside this dialog. Left in the view, the pointer would dangle
            // once the dialog is destroyed.
            dialog->reject();
            QVERIFY(!view->m_pSmallKeyboard);
            QVERIFY(!view->m_pKeyboardTarget);
        }
        auto dialog = OpenGroup(12);
        dialog->OnSmallKeyboard();
        dialog->OnOK();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!view->m_pSmallKeyboard);
    }

    // A face of its own at every opening would leave its pixmaps in the pixmap cache each time.
    void everyOpeningSharesOneCodeButtonFace()
    {
        // The temporary dialog is gone at the end of the statement and only the icon's key is
        // kept, so an equal key later means a shared icon and not a dialog still open.
        const qint64 face = OpenGroup(1)->Page(0)->CodeButton(0)->icon().cacheKey();
        // Rules out the null icon, with which the comparisons below would hold for buttons without
        // any face.
        QVERIFY(face != QIcon().cacheKey());
        QCOMPARE(OpenGroup(1)->Page(0)->CodeButton(0)->icon().cacheKey(), face);
        QCOMPARE(OpenGroup(8)->Page(0)->CodeButton(0)->icon().cacheKey(), face);
    }

    void litLabelIsRedInThePageFont()
    {
        // The argument is a parameter number, not a row index: 2 lights the second label,
        // Label(1).
        m_page->SetFocusParam(2);
        QVERIFY(m_page->Label(1)->IsHighlighted());
        QCOMPARE(m_page->Label(1)->TextColor(), QColor(255, 0, 0));
        QCOMPARE(m_page->Label(0)->TextColor(), QColor(0, 0, 0));
        m_page->SetFocusParam(-1);
        QVERIFY(!m_page->Label(1)->IsHighlighted());
        // A number that none of the rows carries must light nothing, as -1 does.
        m_page->SetFocusParam(9);
        for (int r = 0; r < 3; ++r)
            QVERIFY(!m_page->Label(r)->IsHighlighted());
    }

private:
    CM380Doc* Doc() const { return m_app->Frame()->GetActiveDocument(); }

    // Sets the group alone and leaves the list position at its default. The group must be set
    // before OnInitDialog, which builds the pages from it.
    std::unique_ptr<CParamGroupDlg> OpenGroup(int group)
    {
        auto dialog = std::make_unique<CParamGroupDlg>(m_app->Frame());
        dialog->m_group = group;
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }

    QTemporaryDir m_profileDir;
    std::unique_ptr<CParamToolApp> m_app;
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host through the widget tree, so it must not be deleted here.
    DecimalTestPage* m_page = nullptr;
};

QTEST_MAIN(TestParamPage)
#include "tst_parampage.moc"
