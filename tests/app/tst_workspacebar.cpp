// The project window: the bar's gripper band and close button, the tab strip's layout, activation
// and label shortening, and the project tree's clicks.
#include "AppTestEnv.h"
#include "CJTreeCtrl.h"
#include "CommandIds.h"
#include "CoolBar.h"
#include "CoolTabCtrl.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "ParamToolApp.h"
#include "TestEnv.h"
#include "WorkspaceTestEnv.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One unit per character.
int Length(const QString& text)
{
    // FitTabLabel measures text through the function it is given. Counting characters here makes
    // the expected labels independent of the installed fonts.
    return static_cast<int>(text.size());
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot ending in _data supplies the rows for the slot of the same name without that
// ending. The temporary directory is the one member, so each slot builds the widgets it needs
// itself.
class TestWorkspaceBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once, before the other slots. If the check fails here, Qt Test skips the test slots
        // instead of running them in a half-prepared environment.
        QVERIFY(PrepareAppTest(m_dir));
    }

    void tabLabelShortening_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("space");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "Project" << 8 << "Project";
        // The result is 6 letters and 3 dots, 9 units for a space of 8, so the space is not a
        // strict upper limit for a shortened label. The next row, with 9 letters, ends at exactly
        // 8 units.
        QTest::newRow("twelve in eight") << "abcdefghijkl" << 8 << "abcdef...";
        QTest::newRow("one too many") << "abcdefghi" << 8 << "abcde...";
        // Thirty letters for a space of 2: the expected text still has 8 letters and 3 dots, 11
        // units, because the shortening gives up at its limit instead of going on until the text
        // fits.
        QTest::newRow("ten cuts at most") << "abcdefghijklmnopqrstuvwxyz0123" << 2 << "abcdefgh...";
        // Zero units fit into a space of zero, so an empty label comes back empty, without dots.
        QTest::newRow("empty") << "" << 0 << "";
    }
    void tabLabelShortening()
    {
        QFETCH(QString, label);
        QFETCH(int, space);
        QFETCH(QString, shown);
        QCOMPARE(CCoolTabCtrl::FitTabLabel(label, space, Length), shown);
    }

    void tabStripLayout_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QRect>("pageArea");
        QTest::addColumn<int>("tabTop");
        // In a strip 100 pixels high the page area covers the rows 2 to 76 and the tab starts
        // right below it at 77. With the tabs at the top, the tab covers the rows 0 to 22 and the
        // page area starts at 23.
        QTest::newRow("tabs at the bottom") << int(CCoolTabCtrl::TabsBottom) << QRect(2, 2, 96, 75) << 77;
        QTest::newRow("tabs at the top") << int(CCoolTabCtrl::TabsTop) << QRect(2, 23, 96, 75) << 0;
        // With neither position bit set the layout must equal that of TabsTop, so a style of 0 is
        // a valid one.
        QTest::newRow("no position bit: top") << 0 << QRect(2, 23, 96, 75) << 0;
    }
    void tabStripLayout()
    {
        QFETCH(int, style);
        QFETCH(QRect, pageArea);
        QFETCH(int, tabTop);
        QWidget parent;
        CCoolTabCtrl strip;
        QVERIFY(strip.Create(style, QRect(0, 0, 100, 100), &parent, 125));
        QWidget* page = new QWidget;
        strip.AddItem(page, QStringLiteral("Project"));
        // The parent is never shown, so isVisible() would be false throughout. isHidden() tells
        // whether the page itself was shown or hidden. AddItem leaves it hidden, and UpdateTabs
        // does the layout and shows the active page.
        QVERIFY(page->isHidden());
        strip.UpdateTabs();
        QCOMPARE(strip.GetPageRect(), pageArea);
        // The page sits 2 pixels inside the page area on every side: for the bottom style the area
        // (2, 2, 96, 75) gives the page (4, 4, 92, 71).
        QCOMPARE(page->geometry(), pageArea.adjusted(2, 2, -2, -2));
        const int width = strip.GetTabWidth(QFontMetrics(strip.font()), *strip.GetTabItem(0));
        // The tab's width follows from the text in the strip's own font plus 9 pixels, so the
        // expected value is computed from the same font instead of being written as a number.
        QCOMPARE(width, QFontMetrics(strip.font()).horizontalAdvance(QStringLiteral("Project")) + 9);
        const QRect tab = strip.GetTabItem(0)->rect;
        QCOMPARE(tab.top(), tabTop);
        QCOMPARE(tab.height(), 22 + (style & CCoolTabCtrl::TabsBottom ? 0 : 1));
        QCOMPARE(tab.left(), style & CCoolTabCtrl::TabsBottom ? 6 : 2);
        // The rectangle of a tab that fits is one pixel narrower than the width GetTabWidth
        // reports.
        QCOMPARE(tab.width(), width - 1);
        QCOMPARE(strip.GetActiveTab(), 0);
        QVERIFY(!page->isHidden());
    }

    void tabsThatDoNotFitShareTheBand()
    {
        QWidget parent;
        CCoolTabCtrl strip;
        strip.Create(CCoolTabCtrl::TabsBottom, QRect(0, 0, 100, 100), &parent, 125);
        // The two long labels must need more than the 88 pixels of the band, or the strip would
        // keep the natural widths. The short third label shows that a narrow tab is not stretched.
        for (const char* label : {"A long label one", "A long label two", "x"})
            strip.AddItem(new QWidget, QString::fromLatin1(label));
        strip.UpdateTabs();
        // Band from 6 to 94: a tab wider than the one before it takes a third of the band.
        const int share = 88 / 3;
        // Integer division makes the share 29. Here a tab is followed by one free pixel, so the
        // steps are 30 wide and the tabs start at 6, 36 and 66.
        const int narrow = QFontMetrics(strip.font()).horizontalAdvance(QStringLiteral("x")) + 9;
        QCOMPARE(strip.GetTabItem(0)->rect, QRect(6, 77, share, 22));
        QCOMPARE(strip.GetTabItem(1)->rect, QRect(6 + share + 1, 77, share, 22));
        QCOMPARE(strip.GetTabItem(2)->rect, QRect(6 + 2 * (share + 1), 77, narrow, 22));

        // The style is changed directly in the field, so LayoutTabs has to be called for the
        // rectangles to follow. With equal widths the step is the share itself: the third tab
        // starts at 6 + 2 * 29 = 64 and is 28 wide, although its label needs less.
        strip.m_style |= CCoolTabCtrl::EqualWidth;
        strip.LayoutTabs();
        QCOMPARE(strip.GetTabItem(2)->rect, QRect(6 + 2 * share, 77, share - 1, 22));
    }

    void activatingTabs()
    {
        QWidget parent;
        CCoolTabCtrl strip;
        strip.Create(CCoolTabCtrl::TabsBottom, QRect(0, 0, 200, 100), &parent, 125);
        QWidget* first = new QWidget;
        QWidget* second = new QWidget;
        strip.AddItem(first, QStringLiteral("One"));
        strip.AddItem(second, QStringLiteral("Two"));
        strip.UpdateTabs();
        QVERIFY(!first->isHidden() && second->isHidden());

        // Tab rectangles are in the coordinates of the strip, so their centre can be used as the
        // click position without mapping.
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.GetTabItem(1)->rect.center());
        QCOMPARE(strip.GetActiveTab(), 1);
        QVERIFY(first->isHidden() && !second->isHidden());
        // The active tab again: nothing happens.
        strip.SetActiveTab(1);
        QVERIFY(!second->isHidden());
        // Beyond the last tab: the active page is hidden, no other shown.
        strip.SetActiveTab(5);
        // The index stays at 1 although its page is now hidden, so GetActiveTab does not prove
        // that a page is showing.
        QCOMPARE(strip.GetActiveTab(), 1);
        QVERIFY(first->isHidden() && second->isHidden());
    }

    void projectWindowOfTheFrame()
    {
        CMainFrame frame;
        // The child windows are reached after OnCreate, which the test calls itself. The frame is
        // not shown, as just the structure is checked here.
        frame.OnCreate();
        QCOMPARE(frame.m_wndProjectBar->windowTitle(), QStringLiteral("Dock Windows"));
        QCOMPARE(frame.m_wndProjectBar->objectName(), QStringLiteral("projectBar123"));
        QCOMPARE(frame.m_wndProjectBar->widget(), static_cast<QWidget*>(frame.m_wndTabCtrl));
        QCOMPARE(frame.m_wndTabCtrl->GetTabCount(), 1);
        QCOMPARE(frame.m_wndTabCtrl->GetTabItem(0)->label, QStringLiteral("Project"));
        QCOMPARE(frame.m_wndTabCtrl->GetTabItem(0)->page, static_cast<QWidget*>(frame.m_wndTree));
        // Comparing the whole style, not a single bit, also rules out EqualWidth for the frame's
        // strip.
        QCOMPARE(frame.m_wndTabCtrl->m_style, int(CCoolTabCtrl::TabsBottom));
        QCOMPARE(frame.m_wndTree->topLevelItemCount(), 0);
    }

    void closeButtonRisesAndSinksButNeverCloses()
    {
        CMainFrame frame;
        frame.OnCreate();
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CCoolBar* bar = frame.m_wndProjectBar;
        QWidget* band = bar->GripperBand();
        QVERIFY(band);
        QCOMPARE(band->height(), CCoolBar::kGripperBand + 2);
        const QRect button = bar->CloseButtonRect();
        QCOMPARE(button.size(), QSize(13, 13));
        // QRect::right() is the last column inside the rectangle, so one column of the band stays
        // free to the right of the button.
        QCOMPARE(button.right(), band->width() - 2);

        QTest::mouseMove(band, button.center());
        QVERIFY(bar->IsCloseButtonRaised());
        QTest::mousePress(band, Qt::LeftButton, {}, button.center());
        QVERIFY(bar->IsCloseButtonPushed());
        QTest::mouseRelease(band, Qt::LeftButton, {}, button.center());
        QVERIFY(!bar->IsCloseButtonPushed());
        // After the release the pointer is still over the button, so it goes back from pushed to
        // raised, not to flat. Moving the pointer to (5, 5) takes it off the button and clears
        // both states.
        QVERIFY(bar->IsCloseButtonRaised());
        QVERIFY(bar->isVisible());
        QTest::mouseMove(band, QPoint(5, 5));
        QVERIFY(!bar->IsCloseButtonRaised() && !bar->IsCloseButtonPushed());
    }

    // Docked at the left: two raised lines in the band at the top, ending 3 pixels left of the
    // close button. Docked at the top the band runs down the left side; floating there is none.
    void gripperFollowsTheDockingSide()
    {
        CMainFrame frame;
        frame.OnCreate();
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CCoolBar* bar = frame.m_wndProjectBar;
        // The points below are widget coordinates used as image pixels, which agree at a device
        // pixel ratio of 1.
        const QImage band = bar->GripperBand()->grab().toImage();
        const QRgb light = bar->palette().color(QPalette::Light).rgb();
        const QRgb dark = bar->palette().color(QPalette::Dark).rgb();
        for (int y : {4, 7})
            QCOMPARE(band.pixel(10, y), light);
        for (int y : {6, 9})
            QCOMPARE(band.pixel(10, y), dark);
        // The last column of the lines is 4 left of the button's first column, which leaves the 3
        // columns in between free. The check of end + 1 proves that the line really stops there.
        const int end = bar->CloseButtonRect().left() - 4;
        QCOMPARE(band.pixel(end, 6), dark);
        QVERIFY(band.pixel(end + 1, 6) != dark);

        frame.addDockWidget(Qt::TopDockWidgetArea, bar);
        QVERIFY(bar->features() & QDockWidget::DockWidgetVerticalTitleBar);
        QCOMPARE(bar->CloseButtonRect().topLeft(), QPoint(0, 1));
        bar->setFloating(true);
        QVERIFY(!bar->GripperBand());
        // Docking again has to bring the band back, since floating removed it.
        bar->setFloating(false);
        QVERIFY(bar->GripperBand());
    }

    void treeClickShowsThatGroup()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        {
            // The inner scope ends the ScriptedDialogs object as soon as the new project exists,
            // before the clicks begin.
            ScriptedDialogs dialogs;
            QVERIFY(frame->OnCmdMsg(ID_FILE_NEW));
        }
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        CCJTreeCtrl* tree = frame->m_wndTree;
        CParamListCtrl* list = frame->GetActiveView()->m_pParamList;
        // Counts the Clicked signals, to tell clicks that the tree announces from those it handles
        // silently.
        QSignalSpy clicks(tree, &CCJTreeCtrl::Clicked);
        const int allRows = list->rowCount();

        ClickItem(tree, 2010);
        QCOMPARE(frame->m_currentGroup, 4);
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("  Analog Input/Output Parameters"));
        QCOMPARE(list->GetSelectedRow(), 0);
        QVERIFY(list->hasFocus());

        // The group already shown, and the root, refill nothing.
        list->clearSelection();
        // Row 3 serves as a marker: filling the list selects row 0, so a selection still at row 3
        // proves that no refill took place. SelectRow adds to the selection, which is why it is
        // cleared first.
        list->SelectRow(3);
        ClickItem(tree, 2010);
        ClickItem(tree, 0);
        QCOMPARE(list->GetSelectedRow(), 3);
        QCOMPARE(frame->m_currentGroup, 4);

        ClickItem(tree, 2000);
        QCOMPARE(frame->m_currentGroup, -1);
        QCOMPARE(list->rowCount(), allRows);
        list->clearSelection();
        list->SelectRow(3);
        ClickItem(tree, 2000);
        QCOMPARE(list->GetSelectedRow(), 3);

        // Beside the items: announced, the selection stays.
        QTreeWidgetItem* selected = tree->currentItem();
        const int before = clicks.count();
        // The point near the lower edge must lie below the last item, so the tree has to be
        // shorter than its viewport.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, tree->viewport()->height() - 5));
        QCOMPARE(clicks.count(), before + 1);
        QCOMPARE(tree->currentItem(), selected);
        // The expand button of "Parameter" folds it, with the selection unchanged.
        QTreeWidgetItem* parameters = TreeItemWithData(tree, 2000);
        const QRect row = tree->visualItemRect(parameters);
        // An item's rectangle begins to the right of its indentation, so half an indentation to
        // the left of it lies on the expand button.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree->indentation() / 2, row.center().y()));
        QVERIFY(!parameters->isExpanded());
        QCOMPARE(tree->currentItem(), selected);
        QCOMPARE(clicks.count(), before + 2);
        parameters->setExpanded(true);

        // A right click only selects.
        QTreeWidgetItem* group7 = TreeItemWithData(tree, 2016);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, ItemPoint(tree, group7));
        QCOMPARE(tree->currentItem(), group7);
        QCOMPARE(clicks.count(), before + 2);
        QCOMPARE(frame->m_currentGroup, -1);

        // The simplified display: "Parameter" shows the simple group.
        frame->m_displayMode = 0;
        // The tree is rebuilt for the new display mode before the next click. ClickItem looks its
        // item up by number, so it finds the item in the rebuilt tree.
        frame->BuildProjectTree();
        ClickItem(tree, 2030);
        QCOMPARE(frame->m_currentGroup, 14);
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("  Simple Parameters"));
        ClickItem(tree, 2000);
        QCOMPARE(frame->m_currentGroup, 14);

        // With the flag cleared, closing the documents finds no unsaved changes.
        frame->GetActiveDocument()->SetModifiedFlag(false);
        app.DocTemplate()->CloseAllDocuments();
        // Without a project a click does nothing.
        ClickItem(tree, 2000);
        app.ExitInstance(0);
    }

private:
    static QPoint ItemPoint(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        // Scrolling comes first because visualItemRect gives viewport coordinates, which change
        // with the scroll position. Four pixels from the left edge is inside the item and clear of
        // the expand button.
        tree->scrollToItem(item);
        const QRect rect = tree->visualItemRect(item);
        return QPoint(rect.left() + 4, rect.center().y());
    }

    static void ClickItem(CCJTreeCtrl* tree, int data)
    {
        QTreeWidgetItem* item = TreeItemWithData(tree, data);
        // A missing item means no click at all, so the checks after the call have to show whether
        // the click had its effect.
        if (!item)
            return;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, ItemPoint(tree, item));
    }

    // Lives as long as the test object; Qt deletes the directory when the object is destroyed.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestWorkspaceBar)
#include "tst_workspacebar.moc"
