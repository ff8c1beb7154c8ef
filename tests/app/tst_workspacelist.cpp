// The parameter list view and its list control: which parameter a double-click opens, the
// refresh of value cells, the change marks, the drawing of the selected row, mouse and keys.
#include "AppTestEnv.h"
#include "CommandHooks.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "ParamToolApp.h"
#include "TestEnv.h"
#include "WorkspaceTestEnv.h"

#include <QApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The limits are wide enough for shades of red at the edges of letters, yet white fails on green
// and blue, and the blue of the frame (10, 34, 192) fails on red.
bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Whether any pixel of the area is red.
bool HasRed(const QImage& image, const QRect& area)
{
    // bottom() and right() belong to the rectangle, hence the <= in both loops. An empty rectangle
    // runs no loop and gives false. The area has to lie inside the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsRed(image.pixel(x, y)))
                return true;
    return false;
}
} // namespace

// Qt Test calls init before and cleanup after each test slot, and for a slot with data for each
// row. So every case starts with a new application and a new project, and changes to the document
// or the display cannot reach the next case.
class TestWorkspaceList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(PrepareAppTest(m_dir));
    }

    void init()
    {
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        m_frame = m_app->Frame();
        m_frame->showNormal();
        // A fixed size gives the columns, 820 pixels together, room in the window, so that the
        // pixels sampled later are inside the viewport.
        m_frame->setGeometry(0, 0, 1400, 700);
        ScriptedDialogs dialogs;
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        // These pointers are fetched after the New command because they belong to the project it
        // created. They are invalid once cleanup has closed it, and the next init sets them again.
        m_view = m_frame->GetActiveView();
        m_doc = m_frame->GetActiveDocument();
        m_list = m_view->m_pParamList;
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    }

    void cleanup()
    {
        // The runners installed by the tests hold references to local variables of the test slot,
        // which are gone by now. The runner is therefore removed before anything else happens,
        // also after a failed test.
        SetGroupDialogRunner(nullptr);
        // A test may have left the document modified, so the flag is cleared before the documents
        // are closed. The application object is destroyed last, after ExitInstance.
        m_doc->SetModifiedFlag(false);
        m_app->DocTemplate()->CloseAllDocuments();
        m_app->ExitInstance(0);
        m_app.reset();
    }

    void columnsOfTheList()
    {
        QCOMPARE(m_list->GetColumnCount(), 4);
        QStringList titles;
        QList<int> widths;
        for (int c = 0; c < 4; ++c) {
            titles << m_list->horizontalHeaderItem(c)->text();
            widths << m_list->columnWidth(c);
        }
        QCOMPARE(titles, (QStringList{"", "Parameter Name", "Default", "Set Value"}));
        // Column 0 has no width, so the parameter name is the first column to be seen. This is why
        // the mouse helpers below aim at column 1.
        QCOMPARE(widths, (QList<int>{0, 660, 80, 80}));
        QVERIFY(!m_list->horizontalHeader()->sectionsClickable());
        QCOMPARE(m_list->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
        QCOMPARE(m_list->ListFont().family(), QStringLiteral("Liberation Serif"));
    }

    // Each display lists one header row per group, then its defined parameters; the defined
    // parameters of group 02 leave a gap from 02-07 to 02-14.
    void doubleClickOpensTheParameterAtItsListPosition_data()
    {
        QTest::addColumn<int>("display");   // current group; 14 = the simplified display
        QTest::addColumn<QString>("code");   // "header:<n>" for the header row of group n
        QTest::addColumn<int>("group");      // -1: no dialog
        QTest::addColumn<int>("focus");
        // The focus is the position among the defined parameters, not the parameter's number:
        // 02-00 to 02-06 take the positions 0 to 6, and 02-15 follows at 7.
        QTest::newRow("all, after the gap") << -1 << "02-15" << 2 << 7;
        QTest::newRow("all, before the gap") << -1 << "02-06" << 2 << 6;
        QTest::newRow("all, first of a group") << -1 << "01-00" << 1 << 0;
        QTest::newRow("all, last group") << -1 << "13-00" << 13 << 0;
        // A header row belongs to no parameter, so a double-click on it must open nothing and
        // leave the document unmodified.
        QTest::newRow("all, a header row") << -1 << "header:2" << -1 << -1;
        QTest::newRow("all, row 0") << -1 << "header:0" << -1 << -1;
        QTest::newRow("one group, after the gap") << 2 << "02-15" << 2 << 7;
        QTest::newRow("one group, its header") << 2 << "header:2" << -1 << -1;
        QTest::newRow("simple group") << 14 << "F03" << 14 << 2;
    }
    void doubleClickOpensTheParameterAtItsListPosition()
    {
        QFETCH(int, display);
        QFETCH(QString, code);
        QFETCH(int, group);
        QFETCH(int, focus);
        ShowDisplay(display);
        int row = -1;
        if (code.startsWith(QLatin1String("header:"))) {
            // mid(7) drops the word "header:" and leaves the group's number. Header rows carry two
            // spaces before the name. If the text is not found, indexOf gives -1 and the check
            // below fails.
            const QString name = m_doc->m_groups[static_cast<size_t>(code.mid(7).toInt())].name;
            row = ListColumn(m_list, 1).indexOf(QStringLiteral("  ") + name);
        } else {
            row = RowOfCode(m_list, code);
        }
        QVERIFY(row >= 0);
        QList<QPoint> opened;
        // Takes the place of the group dialog: it records the group and the focus as the x and y
        // of a point and answers as if OK had been pressed, which marks the document as modified.
        SetGroupDialogRunner([&opened](int g, int f) {
            opened << QPoint(g, f);
            return int(QDialog::Accepted);
        });
        DoubleClickRow(row);
        QCOMPARE(opened, group < 0 ? QList<QPoint>() : QList<QPoint>{QPoint(group, focus)});
        QCOMPARE(m_doc->IsModified(), group >= 0);
    }

    void doubleClickBesideTheRowsOrCancelledChangesNothing()
    {
        ShowDisplay(2);
        int runs = 0;
        SetGroupDialogRunner([&runs](int, int) {
            ++runs;
            return int(QDialog::Rejected);
        });
        const QRect last = m_list->visualRect(m_list->model()->index(m_list->rowCount() - 1, 1));
        // Three row heights below the centre of the last row is empty space, as a single group
        // does not fill the viewport.
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, 3 * last.height()));
        QCOMPARE(runs, 0);
        DoubleClickRow(RowOfCode(m_list, QStringLiteral("02-01")));
        QCOMPARE(runs, 1);
        QVERIFY(!m_doc->IsModified());
    }

    void refreshRewritesTheShownGroupsCells()
    {
        // Group 03 changes while group 05 is shown: the list stays as it was.
        ShowDisplay(5);
        const QStringList shownValues = ListColumn(m_list, 3);
        // The small letters reach the list with the next ShowDisplay. The later change uses
        // capitals, because ChangedRows could not see a refresh that wrote the same text again.
        ChangeGroup(3, QStringLiteral("d"), QStringLiteral("s"));
        m_view->RefreshGroupValues(3);
        m_view->RefreshGroupCells(3);
        QCOMPARE(ListColumn(m_list, 3), shownValues);

        ShowDisplay(-1);
        const QStringList defaults = ListColumn(m_list, 2);
        const QStringList values = ListColumn(m_list, 3);
        ChangeGroup(3, QStringLiteral("D"), QStringLiteral("S"));
        // Group 4 changes as well but is not refreshed, so a refresh that touched more than its
        // own group would show up as extra changed rows.
        ChangeGroup(4, QStringLiteral("D"), QStringLiteral("S"));
        m_view->RefreshGroupValues(3);
        // RefreshGroupValues writes the "Set Value" column and leaves the defaults alone;
        // RefreshGroupCells brings the "Default" column up to date too.
        QCOMPARE(ListColumn(m_list, 2), defaults);
        QCOMPARE(ChangedRows(values, ListColumn(m_list, 3)), RowsOfGroup(3));
        m_view->RefreshGroupCells(3);
        QCOMPARE(ChangedRows(defaults, ListColumn(m_list, 2)), RowsOfGroup(3));
        QCOMPARE(ListColumn(m_list, 3)[RowsOfGroup(3).front()], QStringLiteral("  S"));
        // The simple group has no rows in the all-groups display.
        ChangeGroup(14, QStringLiteral("D"), QStringLiteral("S"));
        const QStringList before = ListColumn(m_list, 3);
        m_view->RefreshGroupCells(14);
        QCOMPARE(ListColumn(m_list, 3), before);
    }

    void changeMarksFollowTheRows()
    {
        ShowDisplay(-1);
        // The marks are indexed by group and parameter number, so 02-15 is [2][15], although it
        // stands at position 7 of its group.
        m_doc->m_changed[2][15] = 1;
        m_doc->m_changed[0][0] = 1;
        QList<int> marked;
        // The loop goes one row beyond the list at both ends, so that rows outside it are checked
        // to have no mark. Parameter 00-00 appears as row 1 because row 0 is the header of group
        // 00.
        for (int row = -1; row <= m_list->rowCount(); ++row) {
            if (m_frame->GetRowChangeMark(row))
                marked << row;
        }
        QCOMPARE(marked, (QList<int>{1, RowOfCode(m_list, QStringLiteral("02-15"))}));
        ShowDisplay(2);
        QCOMPARE(m_frame->GetRowChangeMark(0), 0);
        QCOMPARE(m_frame->GetRowChangeMark(RowOfCode(m_list, QStringLiteral("02-15"))), 1);
    }

    void selectedRowIsFramedWithItsMarkGreen()
    {
        ShowDisplay(-1);
        const int row = RowOfCode(m_list, QStringLiteral("00-03"));
        m_doc->m_changed[0][3] = 1;
        m_doc->m_changed[0][5] = 1;
        // The colours of the selected row depend on the focus, so the list must have it before the
        // image is taken.
        m_list->setFocus();
        m_list->clearSelection();
        m_list->SelectRow(row);
        const QImage image = GrabViewport();
        QRect cell;
        QVERIFY(m_list->GetCellRect(row, 3, &cell));
        // Two pixels below the top edge, the sample shows the background of the cell and not the
        // text of the value.
        QCOMPARE(QColor(image.pixel(cell.center().x(), cell.top() + 2)), CParamListCtrl::kMarkColour);
        // White under the focus, in a blue frame.
        QRect name;
        m_list->GetCellRect(row, 1, &name);
        QCOMPARE(QColor(image.pixel(name.right() - 2, name.center().y())), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(name.left(), name.center().y())), QColor(10, 34, 192));
        // Another marked parameter, not selected.
        m_list->GetCellRect(RowOfCode(m_list, QStringLiteral("00-05")), 3, &cell);
        QCOMPARE(QColor(image.pixel(cell.center().x(), cell.top() + 2)), CParamListCtrl::kMarkColour);
        QRect header;
        m_list->GetCellRect(0, 1, &header);
        // Row 0 is the header of group 00, to which the selected parameter belongs. Its name is
        // drawn in red while that one row is selected.
        QVERIFY(HasRed(image, header));
    }

    void selectedHeaderRowIsWhiteWithARedName()
    {
        ShowDisplay(-1);
        // The mark belongs to row 1. Setting it while row 0 is selected checks that the header's
        // value cell stays white and does not take on the mark of the parameter below it.
        m_doc->m_changed[0][0] = 1;
        m_list->setFocus();
        m_list->clearSelection();
        m_list->SelectRow(0);
        const QImage image = GrabViewport();
        QRect header;
        m_list->GetCellRect(0, 1, &header);
        QVERIFY(HasRed(image, header));
        QCOMPARE(QColor(image.pixel(header.left(), header.center().y())), QColor(10, 34, 192));
        QRect value;
        m_list->GetCellRect(0, 3, &value);
        QCOMPARE(QColor(image.pixel(value.center())), QColor(Qt::white));
    }

    void twoSelectedRowsHaveNoOverlay()
    {
        ShowDisplay(-1);
        m_list->clearSelection();
        m_list->SelectRow(2);
        m_list->SelectRow(3);
        QCOMPARE(m_list->GetSelectedCount(), 2);
        // With several rows selected, GetSelectedRow gives the first of them. The frame and the
        // red group name need exactly one selected row, so neither is drawn here.
        QCOMPARE(m_list->GetSelectedRow(), 2);
        const QImage image = GrabViewport();
        QRect header;
        m_list->GetCellRect(0, 1, &header);
        QVERIFY(!HasRed(image, header));
        QRect name;
        m_list->GetCellRect(2, 1, &name);
        QVERIFY(QColor(image.pixel(name.left(), name.center().y())) != QColor(10, 34, 192));
    }

    void cellAccessOutsideTheListChangesNothing()
    {
        ShowDisplay(2);
        const QStringList texts = ListColumn(m_list, 1);
        const int rows = m_list->rowCount();
        // The odd values serve as a marker: a failed GetCellRect must leave the caller's rectangle
        // untouched.
        QRect rect(1, 2, 3, 4);
        for (const QPoint& cell : {QPoint(-1, 1), QPoint(rows, 1), QPoint(0, 4), QPoint(0, -1)}) {
            QVERIFY(!m_list->SetCellText(cell.x(), cell.y(), QStringLiteral("x")));
            QVERIFY(!m_list->GetCellRect(cell.x(), cell.y(), &rect));
        }
        QCOMPARE(rect, QRect(1, 2, 3, 4));
        QCOMPARE(ListColumn(m_list, 1), texts);
        // A negative row is refused with -1 and adds nothing, while a row beyond the end is moved
        // to the end: with n rows, asking for n + 5 gives n.
        QCOMPARE(m_list->InsertRow(-1, QString()), -1);
        QCOMPARE(m_list->InsertRow(rows + 5, QString()), rows);
        QVERIFY(m_list->GetCellRect(1, 0, &rect));
        // A cell of the zero-width column must still give a rectangle, ending right before column
        // 1. right() is the last column inside, hence the + 1.
        QCOMPARE(rect.right() + 1, m_list->columnViewportPosition(1));
    }

    void clicksSelectOneRowAndKeysDoNotSearch()
    {
        ShowDisplay(-1);
        m_list->setFocus();
        ClickRow(5, Qt::LeftButton);
        QCOMPARE(m_list->GetSelectedCount(), 1);
        QCOMPARE(m_list->GetSelectedRow(), 5);
        QCOMPARE(m_list->m_clickedRow, 5);
        ClickRow(2, Qt::RightButton);
        // A right click on another row leaves the selection where it was.
        QCOMPARE(m_list->GetSelectedRow(), 5);
        // An item view normally jumps to the row whose text starts with a typed letter. Here the
        // letters and the other keys must leave row 5 selected, while the arrow key still moves on
        // to row 6.
        for (Qt::Key key : {Qt::Key_A, Qt::Key_F, Qt::Key_Return, Qt::Key_Space, Qt::Key_Delete})
            QTest::keyClick(m_list, key);
        QCOMPARE(m_list->GetSelectedRow(), 5);
        QCOMPARE(m_list->GetSelectedCount(), 1);
        QTest::keyClick(m_list, Qt::Key_Down);
        QCOMPARE(m_list->GetSelectedRow(), 6);
        QCOMPARE(m_list->GetSelectedCount(), 1);
    }

private:
    // -1 all groups, 0..13 one group through the tree, 14 the simplified display.
    void ShowDisplay(int display)
    {
        // The mode and the group are set before FillList, which builds the rows from them. The
        // simplified display is chosen by mode 0 with group -1; 14 is just this helper's number
        // for it.
        if (display == 14) {
            m_frame->m_displayMode = 0;
            m_frame->m_currentGroup = -1;
            m_view->FillList();
            return;
        }
        m_frame->m_displayMode = 1;
        m_frame->m_currentGroup = display;
        m_view->FillList();
    }

    void ChangeGroup(int group, const QString& defaultValue, const QString& setValue)
    {
        // Writes to the document alone: the list keeps its old texts until it is refreshed or
        // filled, and neither the modified flag nor the change marks are set.
        for (ParamEntry& entry : m_doc->m_groups[static_cast<size_t>(group)].entries) {
            entry.defaultValue = defaultValue;
            entry.setValue = setValue;
        }
    }

    // The rows of the group's parameters in the all-groups display.
    QList<int> RowsOfGroup(int group) const
    {
        QList<int> rows;
        // For group 3 the prefix is four spaces and "03-". Header rows have just two spaces before
        // the name, so they do not match.
        const QString prefix = QStringLiteral("    %1-").arg(group, 2, 10, QLatin1Char('0'));
        for (int row = 0; row < m_list->rowCount(); ++row) {
            if (m_list->GetCellText(row, 1).startsWith(prefix))
                rows << row;
        }
        return rows;
    }

    static QList<int> ChangedRows(const QStringList& before, const QStringList& after)
    {
        QList<int> rows;
        for (int i = 0; i < before.size(); ++i) {
            // value(i) gives an empty text when the second list is shorter, so missing rows count
            // as changed unless they were empty. Rows added at the end are not reported.
            if (before[i] != after.value(i))
                rows << i;
        }
        return rows;
    }

    QPoint RowPoint(int row)
    {
        // The row is scrolled into view before its rectangle is read, since a row outside the
        // viewport could not be hit by the mouse.
        m_list->scrollTo(m_list->model()->index(row, 1));
        return m_list->visualRect(m_list->model()->index(row, 1)).center();
    }

    void DoubleClickRow(int row) { QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, RowPoint(row)); }
    void ClickRow(int row, Qt::MouseButton button) { QTest::mouseClick(m_list->viewport(), button, {}, RowPoint(row)); }

    // grab() paints the viewport at the moment of the call, so the tests need not wait for a paint
    // event after changing marks or the selection.
    QImage GrabViewport() { return m_list->viewport()->grab().toImage(); }

    QTemporaryDir m_dir;
    // Owns the application; the pointers below are borrowed and must not be deleted here.
    std::unique_ptr<CParamToolApp> m_app;
    CMainFrame* m_frame = nullptr;
    CM380View* m_view = nullptr;
    CM380Doc* m_doc = nullptr;
    CParamListCtrl* m_list = nullptr;
};

QTEST_MAIN(TestWorkspaceList)
#include "tst_workspacelist.moc"
