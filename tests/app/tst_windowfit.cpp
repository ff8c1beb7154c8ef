// The windows read cleanly in this system's fonts: the project tree's labels, the progress
// caption, the message box caption and the file filter fit whole, the status panes reach the
// window's right edge, and moving the list's selection leaves no pieces of its frame behind.
#include "AppTestEnv.h"
#include "CJTreeCtrl.h"
#include "DialogHandlers.h"
#include "DocumentTemplate.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ParamListCtrl.h"
#include "ParamToolApp.h"
#include "ProgressDlg.h"
#include "ResourceSet.h"
#include "dialogs/CommParamDlg.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// Compares the real geometry of shown widgets with the width of their text, measured in the font
// the widget itself uses, so the checks adapt to whatever fonts the system has. Windows whose
// layout depends on being on screen are shown and waited for first. Some tests use single dialogs
// and others start the whole program, opening an empty path to get a new project. What a test
// changes for the whole process, such as the message handler, the translator or the resource set,
// is put back before it ends.
class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(PrepareAppTest(m_dir)); }

    void fileFilterReadsAsItsDescription_data()
    {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("filter");
        QTest::newRow("project") << "Project File(*.kf7)|*.kf7||" << "Project File(*.kf7)";
        QTest::newRow("Chinese") << "工程文件(*.kf7)|*.kf7||" << "工程文件(*.kf7)";
        // A description without its own pattern in brackets gets one added, with the semicolons
        // turned into the blanks that Qt expects between patterns.
        QTest::newRow("bare description") << "Text|*.txt;*.log||" << "Text (*.txt *.log)";
        // Pairs are joined by ";;", Qt's separator between filters. The first already shows its
        // pattern and stays as it is.
        QTest::newRow("two pairs") << "CSV(*.csv)|*.csv|All|*.*||" << "CSV(*.csv);;All (*.*)";
    }
    void fileFilterReadsAsItsDescription()
    {
        QFETCH(QString, pairs);
        QFETCH(QString, filter);
        QCOMPARE(NameFilterFromPairs(pairs), filter);
    }

    void progressCaptionIsWhole()
    {
        CProgressDlg progress;
        progress.m_caption = QStringLiteral("Write Inverter function parameter...,");
        // With false the values go from the members to the controls, so the caption must be set
        // before this call for the layout to take it into account.
        progress.UpdateData(false);
        auto* caption = progress.findChild<QLabel*>(QStringLiteral("captionText"));
        QVERIFY(caption);
        QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(progress.m_caption));
        QVERIFY(progress.m_stepText->x() > caption->x() + caption->width());
        QVERIFY(progress.width() >= progress.m_stepText->x() + progress.m_stepText->width());
        // The left margin counted twice plus the bar's width gives the dialog's width, so the bar
        // is centred even after the dialog has grown for its caption.
        QCOMPARE(progress.m_progress->x() + progress.m_progress->width() + progress.m_progress->x(), progress.width());
    }

    void messageBoxIsWideEnoughForItsCaption()
    {
        InstallDialogHandlers();
        int width = 0;
        int captionWidth = 0;
        // Queued before ShowMessage because that call does not return until the box is closed. The
        // timer fires inside the box's own event loop, measures it and closes it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->accept();
        });
        ShowMessage(QStringLiteral("OK"), MB_OK);
        SetMessageHandler(nullptr);
        // Both widths start at 0, so this also fails if the timer never found a box.
        QVERIFY(captionWidth > 0);
        QVERIFY(width > captionWidth + 100);
    }

    // A dialog as narrow as its fields leaves its caption no room in the title bar.
    void communicationParametersShowTheirCaption_data()
    {
        QTest::addColumn<QString>("set");
        QTest::newRow("English") << "en";
        QTest::newRow("Chinese") << "zh";
    }
    void communicationParametersShowTheirCaption()
    {
        QFETCH(QString, set);
        // Loaded before the dialog is made, so that its caption comes from the chosen set.
        QVERIFY(LoadTestResources(set));
        QTranslator translator;
        // A set without a translation file has an empty path, and then no translator is installed.
        if (!ResourceSet::TranslationPath().isEmpty() && translator.load(ResourceSet::TranslationPath()))
            QCoreApplication::installTranslator(&translator);
        CCommParamDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A title bar shows the caption in a bold face beside the window's icon and three buttons.
        QFont titleFont = dialog.font();
        titleFont.setBold(true);
        const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle());
        // The widths are taken now and compared last. A failed check returns at once, and before
        // that the translator and the default resources have to be restored.
        const int width = dialog.width();
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(LoadTestResources());
        // The 140 pixels are the room for the icon and the three buttons.
        QVERIFY2(width >= captionWidth + 140, qPrintable(QStringLiteral("%1 in %2").arg(captionWidth).arg(width)));
    }

    void treeLabelsFitTheBar()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        frame->BuildProjectTree();
        QCoreApplication::processEvents();
        CCJTreeCtrl* tree = frame->m_wndTree;
        int items = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++items) {
            const QRect rect = tree->visualItemRect(*it);
            // The item's left edge includes its indentation, so a deep label has less room than a
            // top one.
            QVERIFY2(rect.left() + tree->fontMetrics().horizontalAdvance((*it)->text(0)) <= tree->viewport()->width(),
                     qPrintable((*it)->text(0)));
        }
        // The project, its parameter node and 14 groups. The count also keeps an empty tree from
        // passing the loop unnoticed.
        QCOMPARE(items, 16);
        app.DocTemplate()->CloseAllDocuments();
        app.ExitInstance(0);
    }

    void statusPanesReachTheRightEdge()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        // Two widths, so that the panes must follow a resize and not merely fit one size.
        for (int width : {900, 1280}) {
            frame->setGeometry(0, 0, width, 600);
            frame->show();
            QVERIFY(QTest::qWaitForWindowExposed(frame));
            QCoreApplication::processEvents();
            const QWidget* bar = frame->StatusPaneLabel(0)->parentWidget();
            const int left = frame->StatusPaneLabel(0)->x();
            const QRect last = frame->StatusPaneLabel(CMainFrame::kPaneCount - 1)->geometry();
            // QRect::right() is one less than the true edge, hence the + 1. The gap on the right
            // may be no larger than the one on the left: with a left gap of 2 in a bar of 900, the
            // last pane must end at 898 or beyond.
            QVERIFY2(last.right() + 1 >= bar->width() - left, qPrintable(QString::number(bar->width() - last.right())));
        }
        app.ExitInstance(0);
    }

    void movedSelectionLeavesNoPiecesOfItsFrame()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        frame->resize(900, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        CParamListCtrl* list = frame->GetActiveView()->m_pParamList;
        list->setFocus();
        // Starts from one known row, so that three presses of Down move the selection from row 3
        // to row 6.
        list->clearSelection();
        list->SelectRow(3);
        QTest::qWait(50);
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::qWait(50);
            // What the screen shows after the list's own updates, against a whole new paint.
            const QImage shown = Shot(list);
            // Repaints the entire viewport. If the partial updates had left pieces of the old
            // frame behind, this picture would differ from the one before.
            list->viewport()->repaint();
            QCOMPARE(Shot(list), shown);
        }
        QCOMPARE(list->GetSelectedRow(), 6);
        app.DocTemplate()->CloseAllDocuments();
        app.ExitInstance(0);
    }

private:
    // Takes the pixels from the screen instead of asking the widget to draw itself, since a fresh
    // drawing would hide leftovers. The grab is relative to the top-level window, so the list's
    // position is first mapped to it. Pending events are handled first so that waiting updates are
    // included.
    static QImage Shot(QWidget* list)
    {
        QCoreApplication::processEvents();
        const QPoint origin = list->mapTo(list->window(), QPoint(0, 0));
        return list->screen()->grabWindow(list->window()->winId(), origin.x(), origin.y(), list->width(), list->height()).toImage();
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
