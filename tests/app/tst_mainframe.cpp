/*
 * Builds real CMainFrame and CParamToolApp objects and checks what a user would see of them:
 * status panes, toolbar images, shortcuts, help, the progress window and the about box. Nobody has
 * to sit at the screen, because a modal handler answers the about box, a recorder collects message
 * texts and a URL handler takes the help file. The frame makes itself, its progress window and the
 * group transfer reachable through globals. Two tests therefore destroy the frame in an inner
 * block and then check that the globals it served are empty.
 */
#include "AboutDlg.h"
#include "ColorToolBar.h"
#include "CommandIds.h"
#include "GroupTransfer.h"
#include "InverterLink.h"
#include "MainFrm.h"
#include "MenuResources.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamToolApp.h"
#include "ProgressDlg.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "TestEnv.h"
#include "TransferProgress.h"

#include <QAction>
#include <QDesktopServices>
#include <QDockWidget>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

// A link object that notes, when it goes, what of the frame was still there.
class WatchedLink : public CInverterLink {
public:
    // Neither pointer is owned, so the log and the QPointer must outlive the link. The QPointer is
    // passed by address so that the destructor sees its state at that moment, not at construction.
    explicit WatchedLink(QStringList* log, QPointer<CProgressDlg>* progress)
        : m_log(log)
        , m_progress(progress)
    {
    }
    void Close() override
    {
        *m_log << QStringLiteral("close");
        CInverterLink::Close();
    }
    // The QPointer turns null by itself once the dialog is destroyed, so the line logged here
    // tells whether the link went before or after it. A Close() made from the base destructor
    // would no longer reach the override above, so a logged "close" comes from a call made before
    // deletion.
    ~WatchedLink() override
    {
        *m_log << QStringLiteral("delete link, progress %1, transfer %2")
                      .arg(*m_progress ? QStringLiteral("alive") : QStringLiteral("gone"))
                      .arg(g_pGroupTransfer ? QStringLiteral("alive") : QStringLiteral("gone"));
    }

private:
    QStringList* m_log;
    QPointer<CProgressDlg>* m_progress;
};

// Receives the file the frame asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must stay a slot with this name, since QDesktopServices looks the handler up by the string
    // "open".
    void open(const QUrl& url) { opened << url; }
};

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    // If this fails, Qt Test runs none of the tests below, which need the strings and bitmaps
    // loaded here.
    void initTestCase() { QVERIFY(LoadTestResources()); }

    void paneWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("panes");
        // The panes share the width as 3:2:4:2:1 fourteenths, rounded down: 1000 * 3 / 14 gives
        // 214 and 1000 * 4 / 14 gives 285. Together they take 854 of the 1000, leaving the rest of
        // the bar free.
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
        frame.OnCreate();
        QCOMPARE(MainFrame(), &frame);
        QCOMPARE(frame.windowTitle(), QStringLiteral("K740-Tandrel V0.1"));
        frame.resize(1400, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.StatusPaneLabel(0)->text(), QStringLiteral("File name:"));
        QCOMPARE(frame.StatusPaneLabel(4)->text(), QStringLiteral("Unlink"));
        // Measured against the width the frame really has, as a window manager may not grant the
        // 1400 asked for.
        QCOMPARE(frame.StatusPaneLabel(2)->width(), CMainFrame::PaneWidths(frame.width())[2]);
        frame.SetStatusPane(4, QStringLiteral("Online"));
        QCOMPARE(frame.StatusPaneLabel(4)->text(), QStringLiteral("Online"));
        frame.SetStatusPane(2, QStringLiteral("3"));
        // Panes 1 and 2 put their own label before the value, while pane 4 shows the text exactly
        // as given.
        QCOMPARE(frame.StatusPaneLabel(2)->text(), QStringLiteral("Station Num:3"));
        frame.SetStatusPane(1, QStringLiteral("1.020"));
        QCOMPARE(frame.StatusPaneLabel(1)->text(), QStringLiteral("Version:1.020"));
        QCOMPARE(frame.m_wndProjectBar->windowTitle(), QStringLiteral("Dock Windows"));
        QCOMPARE(frame.dockWidgetArea(frame.m_wndProjectBar), Qt::LeftDockWidgetArea);
    }

    void toolbarButtonsAndImages()
    {
        CMainFrame frame;
        frame.OnCreate();
        CColorToolBar* bar = frame.m_wndToolBar;
        QStringList tips;
        int separators = 0;
        // actions() also returns the separators, so the 15 buttons are sorted out from the 4
        // separators here.
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                ++separators;
            else
                tips << action->toolTip();
        }
        QCOMPARE(separators, 4);
        QCOMPARE(tips, (QStringList{"New", "Open", "Save", "Print", "Print preview", "Connect", "Read", "Write",
                                    "Compare", "Graph Watch", "KeyPad", "Control", "Status", "Parameter Select",
                                    "About"}));
        for (auto kind : {CColorToolBar::NormalImages, CColorToolBar::HotImages, CColorToolBar::DisabledImages}) {
            const std::vector<QPixmap>& images = bar->Images(kind);
            QCOMPARE(images.size(), size_t(15));
            QCOMPARE(images.front().width(), 33);
            // The mask colour of the corner is see-through.
            QCOMPARE(qAlpha(images.front().toImage().pixel(0, 0)), 0);
        }
        QVERIFY(bar->Images(CColorToolBar::NormalImages)[0].toImage() != bar->Images(CColorToolBar::DisabledImages)[0].toImage());
        // A missing bitmap leaves that state's images as they were.
        QVERIFY(!bar->SetColorImageList(CColorToolBar::HotImages, 9999, 33));
        // A width of zero is refused like a missing bitmap, and the count below shows that neither
        // call emptied the list.
        QVERIFY(!bar->SetColorImageList(CColorToolBar::HotImages, 194, 0));
        QCOMPARE(bar->Images(CColorToolBar::HotImages).size(), size_t(15));
        // A greyed button shows its disabled image.
        QAction* save = bar->actions().at(2);
        // Action 2 and image 2 are both Save only while no separator stands before it, because the
        // image lists have no entry for separators.
        QVERIFY(!save->isEnabled());
        QCOMPARE(save->icon().pixmap(QSize(33, bar->iconSize().height()), QIcon::Disabled).toImage(),
                 bar->Images(CColorToolBar::DisabledImages)[2].toImage());
    }

    void acceleratorsAreTheFramesShortcuts()
    {
        CMainFrame frame;
        frame.OnCreate();
        QList<QKeySequence> keys;
        for (QAction* action : frame.actions())
            keys << action->shortcut();
        // One action per accelerator entry: a shortcut that was dropped or added twice would
        // change the count.
        QCOMPARE(keys.size(), int(Accelerators().size()));
        QVERIFY(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_N)));
        QVERIFY(keys.contains(QKeySequence(Qt::SHIFT | Qt::Key_F6)));
    }

    void helpContents()
    {
        QTemporaryDir dir;
        CMainFrame frame;
        frame.OnCreate();
        // The directory carries its trailing slash, the same form ProgramDirectory() is checked
        // for below.
        frame.m_programDir = dir.path() + QLatin1Char('/');
        UrlCatcher catcher;
        // From here until the handler is unset, opening a file URL calls the catcher instead of
        // starting a viewer.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        MessageRecorder messages;
        QVERIFY(frame.OnCmdMsg(ID_HELP_CONTENTS));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Can't find file Help.chm!")});
        QVERIFY(catcher.opened.isEmpty());

        QFile help(dir.filePath(QStringLiteral("K740 help.chm")));
        QVERIFY(help.open(QIODevice::WriteOnly));
        // An empty file is enough, as the command is only expected to find it and pass its path
        // on.
        help.close();
        messages.Clear();
        QVERIFY(frame.OnCmdMsg(ID_HELP_CONTENTS));
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(help.fileName())});
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    void progressWindow()
    {
        {
            // OnCreate() is not called here: the progress window already exists, hidden, once the
            // constructor has run.
            CMainFrame frame;
            CProgressDlg* progress = frame.m_pProgressDlg;
            QVERIFY(progress);
            QVERIFY(progress->isHidden());
            QVERIFY(progress->windowFlags() & Qt::FramelessWindowHint);
            // The transfers reach it through their progress interface.
            QCOMPARE(TransferProgress(), static_cast<ITransferProgress*>(progress));
            progress->m_caption = QStringLiteral("Read Inverter function parameter...,");
            TransferProgress()->SetRange(0, 15);
            TransferProgress()->SetPosition(3);
            TransferProgress()->SetStepLabel(QStringLiteral("02-XX --Station Num:1"));
            TransferProgress()->ShowTitle();
            QCOMPARE(progress->m_progress->maximum(), 15);
            QCOMPARE(progress->m_progress->value(), 3);
            QCOMPARE(progress->m_stepText->text(), QStringLiteral("02-XX --Station Num:1"));
            // The longest step, a Write's to station 32, fits its field.
            const QString longest = QStringLiteral("13-XX -- ") + LoadString(IDS_STATION_NUM_LABEL) + QStringLiteral("32");
            QVERIFY(progress->m_stepText->fontMetrics().horizontalAdvance(longest) <= progress->m_stepText->width());
            QVERIFY(progress->m_stepText->geometry().right() < progress->width());
            // With the member emptied first, the text compared next can only have been read back
            // from the window, where the steps above put it.
            progress->m_caption.clear();
            progress->UpdateData(true);
            QCOMPARE(progress->m_caption, QStringLiteral("Read Inverter function parameter...,"));

            frame.setGeometry(100, 100, 800, 600);
            progress->CenterWindow(&frame);
            // The centre is compared with the frame's outer rectangle, title bar and borders
            // included.
            QCOMPARE(progress->geometry().center(), frame.frameGeometry().center());
            progress->show();
            TransferProgress()->Hide();
            QVERIFY(progress->isHidden());
        }
        QVERIFY(!TransferProgress());
    }

    void aboutBox()
    {
        CParamToolApp app;
        QStringList seen;
        // The handler holds a reference to the local list, so the previous one is put back before
        // the list goes out of scope.
        const ModalHandler previous = SetModalHandler([&seen](QDialog& dialog) {
            seen << dialog.windowTitle();
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                // Labels without text, such as one that only shows a picture, would add empty
                // entries to the list.
                if (!label->text().isEmpty())
                    seen << label->text();
            }
            return int(QDialog::Accepted);
        });
        app.OnAppAbout();
        SetModalHandler(previous);
        QCOMPARE(seen, (QStringList{"About KZ4R SW", "KZ4R SW V0.1"}));
    }

    void destructorReleasesLinkThenProgressThenTransfer()
    {
        QStringList log;
        QPointer<CProgressDlg> progress;
        {
            CMainFrame frame;
            progress = frame.m_pProgressDlg;
            QVERIFY(g_pGroupTransfer);
            // The frame takes ownership, so leaving this block destroys the link as part of the
            // frame's own destruction.
            frame.AdoptLink(std::make_unique<WatchedLink>(&log, &progress));
        }
        // The link is closed first and deleted second, while the progress window and the transfer
        // both still exist.
        QCOMPARE(log, (QStringList{"close", "delete link, progress alive, transfer alive"}));
        QVERIFY(!progress);
        QVERIFY(!g_pGroupTransfer);
    }

    void programDirectoryEndsInSlash()
    {
        QVERIFY(CParamToolApp::ProgramDirectory().endsWith(QLatin1Char('/')));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
