// The printed listing of a project: File > Print to a PDF read back with pdftotext, the page
// positions on a recording paint device, the preview, and the print titles.
#include "AppTestEnv.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "ListingLayout.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamToolApp.h"
#include "PrintInfo.h"
#include "PrintTitleDlg.h"

#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {
// A fixed time lets the footer be compared as exact text. Month, day, hour, minute and second are
// single digits on purpose of the check: they must come out padded, as 03-04 and 09:05:07.
QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7));
}

// The text of a PDF, one entry per page.
QStringList PdfPages(const QString& path)
{
    QProcess process;
    // With -layout the columns stay apart as runs of spaces, which the " +" patterns of the tests
    // rely on; the lone "-" sends the text to standard output instead of a file.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A tool that does not start, runs over 30 seconds or reports an error gives an empty list, so
    // the caller's page count comparison fails.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // pdftotext ends a page with a form feed, so two pages split into three pieces, the last one
    // empty. One trailing piece at most is dropped; a blank page in the middle still counts.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Keeps the first `rows` rows of the listing defined: the group rows and the entries after them.
void KeepRows(CM380Doc& doc, int rows)
{
    // Group rows are printed whatever is defined, so they use up part of the budget first: 40 rows
    // with 15 groups would leave 25 entries. With fewer rows than groups nothing is left, and the
    // listing still has one row per group.
    int left = rows - int(doc.m_groups.size());
    for (int g = 0; g < int(doc.m_groups.size()); ++g) {
        for (int n = 0; n < int(doc.m_groups[size_t(g)].entries.size()); ++n) {
            // Entries that were not defined before cost nothing and stay out. Once the budget is
            // spent, the remaining ones are cleared, so the kept entries are the first defined
            // ones in store order.
            if (doc.m_defined[g][n] == 1 && left > 0)
                --left;
            else
                doc.m_defined[g][n] = 0;
        }
    }
}

// What a recording paint device saw: texts with the top of their line and lines, in 0.1 mm.
struct Seen {
    QString text;
    QPointF at;  // left end of the baseline, or a line's first point
    QPointF to;  // a line's second point
    // Already scaled to device units, so it can be taken straight from the baseline in `at`. It
    // stays 0 for a line.
    double ascent = 0.0;
    bool line = false;
    QFont drawnFont;
    QFont font() const { return drawnFont; }
};

// Draws nothing and appends texts and lines to `items` in drawing order. Claiming all features
// keeps QPainter from emulating missing ones, so text arrives as text items and the transform
// arrives as state, to be applied here.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // The state carries a valid transform only for a change flagged as dirty; taking it at
        // other times could overwrite the current one. Pen, brush and font changes are not needed,
        // as the font comes with the text item.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        Seen seen;
        seen.text = item.text();
        seen.at = m_transform.map(p);
        // The vertical scale m22 turns the font's ascent into device units, the same units as the
        // mapped baseline. This holds for scaled and shifted drawing, not for rotated text.
        seen.ascent = m_transform.m22() * QFontMetricsF(item.font()).ascent();
        seen.line = false;
        seen.drawnFont = item.font();
        items.push_back(seen);
    }
    void drawLines(const QLine* lines, int count) override
    {
        // Integer and floating point lines are recorded alike, end points mapped to the device, so
        // the tests need not know which overload the painter used.
        for (int i = 0; i < count; ++i)
            items.push_back({QString(), m_transform.map(QPointF(lines[i].p1())), m_transform.map(QPointF(lines[i].p2())), 0.0, true, QFont()});
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            items.push_back({QString(), m_transform.map(lines[i].p1()), m_transform.map(lines[i].p2()), 0.0, true, QFont()});
    }
    Type type() const override { return QPaintEngine::User; }

    // Matches a whole text item, not a part of one, so a label and its value must be looked up as
    // they were drawn. The pointer goes into `items` and is good only until more is drawn.
    const Seen* Find(const QString& text) const
    {
        for (const Seen& s : items)
            if (!s.line && s.text == text)
                return &s;
        return nullptr;
    }
    // The footer is drawn last.
    const Seen* FindLast(const QString& text) const
    {
        // Searching from the end matters for short texts: a page number such as "1" may also be a
        // value in the table, which was drawn earlier.
        for (auto s = items.rbegin(); s != items.rend(); ++s)
            if (!s->line && s->text == text)
                return &*s;
        return nullptr;
    }
    std::vector<Seen> items;

private:
    // Starts as the identity, so drawing before any transform is set is recorded at its own
    // coordinates.
    QTransform m_transform;
};

// A page of 200 x 287 mm at 254 dots an inch: one dot is 0.1 mm.
class RecordingPage : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        // The size in dots, the size in millimetres and the resolution must agree: 2000 dots at
        // 254 an inch are 200 mm, and 2870 are 287 mm. Layout code may start from any of them and
        // must reach the same page.
        switch (metric) {
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 2870;
        case PdmWidthMM:
            return 200;
        case PdmHeightMM:
            return 287;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt asks for this form of the ratio in fixed point; the plain scale factor stands for
            // a ratio of 1.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
    // Mutable because paintEngine() is const but must hand out an engine that records.
    mutable RecordingEngine engine;
};

// Where a text's top and left were drawn, in 0.1 mm.
QPoint TopLeft(const Seen* seen)
{
    // The top is the baseline less the ascent: a baseline at 150 with an ascent of 30 gives 120. A
    // text that was not found gives (-1, -1), so the comparison fails with a readable value
    // instead of a crash.
    return seen ? QPoint(qRound(seen->at.x()), qRound(seen->at.y() - seen->ascent)) : QPoint(-1, -1);
}
} // namespace

class TestPrintListing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(PrepareAppTest(m_dir));
        SetListingClock(FixedClock);
    }

    // The clock is set for the whole process, not for one application object, so it is taken back
    // once at the end.
    void cleanupTestCase() { SetListingClock(nullptr); }

    void init()
    {
        // A new application for each test keeps titles, cleared entries and printer settings from
        // leaking into the next one. The frame and document pointers are borrowed from it and are
        // stale after cleanup().
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
        m_frame = m_app->Frame();
        m_doc = m_frame->GetActiveDocument();
        QVERIFY(m_doc);
        m_pdf = m_dir.filePath(QStringLiteral("listing.pdf"));
        // The tests share one file name. Removing the old file makes a later existence check speak
        // for this test's own print, or for the absence of one.
        QFile::remove(m_pdf);
        QPrinter* printer = m_app->Printer();
        // The settings go to the application's own printer, the one the print command uses, so the
        // job ends in m_pdf and needs no real device.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
    }

    void cleanup()
    {
        // The handler goes first: a check that failed early may have left one behind that refers
        // to local variables of the finished test.
        SetModalHandler(nullptr);
        m_app->ExitInstance(0);
        m_app.reset();
    }

    void pageCountFollowsTheRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // The limits of a page: the first takes 30 rows and a later one 35. So 30 rows still fit
        // on one page and 31 do not, and 65 = 30 + 35 fill two pages where 66 need a third.
        QTest::newRow("29") << 29 << 1;
        QTest::newRow("30") << 30 << 1;
        QTest::newRow("31") << 31 << 2;
        QTest::newRow("65") << 65 << 2;
        QTest::newRow("66") << 66 << 3;
    }

    void pageCountFollowsTheRows()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        KeepRows(*m_doc, rows);
        // Confirms that KeepRows and the listing count rows the same way, otherwise a wrong page
        // count below would be blamed on the paging.
        QCOMPARE(CountListingRows(*m_doc), rows);
        PrintThroughTheDialog();
        const QStringList text = PdfPages(m_pdf);
        QCOMPARE(text.size(), pages);
        // Every page has its footer with the time the job was prepared.
        for (int p = 0; p < pages; ++p) {
            QVERIFY(text[p].contains(QStringLiteral("Date:03-04")));
            QVERIFY(text[p].contains(QStringLiteral("Time:09:05:07")));
            // The word boundary keeps page 1 from being satisfied by 10 or 12.
            QVERIFY(text[p].contains(QRegularExpression(QStringLiteral("Page: +%1\\b").arg(p + 1))));
        }
    }

    void fullListingPrintsEveryRowInOrder()
    {
        // 10-15 with a long text loses bytes 74 to 80 on paper.
        ParamEntry* cut = m_doc->Entry(10, 15);
        QVERIFY(cut);
        QString longText = QStringLiteral("10-15 PID deviation detection time");
        // Padding to 73 characters puts "1234567" exactly on bytes 74 to 80, all plain ASCII with
        // one byte a character. On paper "tail end" must then follow directly after the 73rd byte.
        while (longText.size() < 73)
            longText += QLatin1Char('.');
        longText += QStringLiteral("1234567") + QStringLiteral("tail end");
        cut->codeAndName = longText;
        m_doc->m_printDepartment = QStringLiteral("Service");
        m_doc->m_printName = QStringLiteral("Ann");
        PrintThroughTheDialog();
        const QStringList pages = PdfPages(m_pdf);
        QCOMPARE(pages.size(), ListingPageCount(CountListingRows(*m_doc)));
        QVERIFY(pages[0].contains(QStringLiteral("Parameter Setting List")));
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("Department:Service +Name:Ann"))));
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("Parameter Name +Default +Set Value"))));
        // Title and names belong to the first page, while the column headings come again on the
        // second.
        QVERIFY(!pages[1].contains(QStringLiteral("Department:")));
        QVERIFY(pages[1].contains(QRegularExpression(QStringLiteral("Parameter Name +Default +Set Value"))));

        // The rows, one text line each, in store order across the pages.
        QStringList lines;
        // A row is known by its start: a bracket for a group, or a code such as 10-15 or F05 for
        // an entry. The date in the footer does not match, because "Date:" stands before its
        // digits.
        for (const QString& page : pages)
            for (const QString& line : page.split(QLatin1Char('\n')))
                if (line.trimmed().startsWith(QLatin1Char('[')) || line.contains(QRegularExpression(QStringLiteral("^ *(\\d\\d-\\d\\d|F\\d\\d) "))))
                    lines << line.trimmed();
        // `at` walks the printed lines in step with the store. A missing, extra or swapped row
        // makes the two disagree, either at that row or in the final comparison of the counts.
        int at = 0;
        for (int g = 0; g < int(m_doc->m_groups.size()); ++g) {
            const ParamGroup& group = m_doc->m_groups[size_t(g)];
            QVERIFY2(at < lines.size(), qPrintable(group.name));
            QCOMPARE(lines[at++], QLatin1Char('[') + group.name + QLatin1Char(']'));
            for (int n = 0; n < int(group.entries.size()); ++n) {
                if (m_doc->m_defined[g][n] != 1)
                    continue;
                const ParamEntry& e = group.entries[size_t(n)];
                QVERIFY2(at < lines.size(), qPrintable(e.codeAndName));
                const QString name = g == 10 && n == 15 ? longText.left(73) + QStringLiteral("tail end") : e.codeAndName;
                QString pattern = QLatin1Char('^') + QRegularExpression::escape(name);
                // An empty value leaves only blanks on paper, so it adds nothing to the pattern. A
                // name X with default 5 and set value 7 gives "^X +5 +7$"; the anchors refuse
                // leftovers on either side.
                for (const QString& value : {e.defaultValue, e.setValue})
                    if (!value.isEmpty())
                        pattern += QStringLiteral(" +") + QRegularExpression::escape(value);
                const QRegularExpression row(pattern + QLatin1Char('$'));
                QVERIFY2(row.match(lines[at]).hasMatch(), qPrintable(lines[at] + QStringLiteral(" / ") + pattern));
                ++at;
            }
        }
        QCOMPARE(at, lines.size());
    }

    void chineseTitlePrints()
    {
        // The characters must come back as text from the PDF, not just as drawn shapes, so the
        // font used has to contain them and its mapping to Unicode must survive.
        m_doc->m_printTitle = QStringLiteral("水泵参数表");
        m_doc->m_printName = QStringLiteral("张三");
        PrintThroughTheDialog();
        const QStringList pages = PdfPages(m_pdf);
        QVERIFY(!pages.isEmpty());
        QVERIFY2(pages[0].contains(QStringLiteral("水泵参数表")), qPrintable(pages[0].left(400)));
        QVERIFY(pages[0].contains(QStringLiteral("Name:张三")));
    }

    void pagePositionsOnARecordingDevice()
    {
        // Forty rows put 30 on the first page and 10 on the second, so both page layouts are
        // drawn.
        KeepRows(*m_doc, 40);
        CM380View* view = m_frame->GetActiveView();
        CPrintInfo info;
        // Preparing comes before OnPrint, as it works out the page range. The same info then
        // serves both pages, with only the current page changed.
        QVERIFY(view->OnPreparePrinting(info));
        QCOMPARE(info.m_nMaxPage, 2);

        RecordingPage first;
        {
            // The inner block ends the painter before the recording is read and before its device
            // goes away.
            QPainter painter(&first);
            info.m_nCurPage = 1;
            view->OnPrint(painter, info);
        }
        QCOMPARE(view->m_pageWidth, 2000);
        QCOMPARE(view->m_pageHeight, 2870);
        const RecordingEngine& p1 = first.engine;
        // Integer division: 2820 / 40 gives a row height of 70 on the first page. The headings are
        // then expected at 400 and the lower rule at 470.
        const int rh1 = (2870 - 50) / 40;
        const Seen* title = p1.Find(QStringLiteral("Parameter Setting List"));
        QVERIFY(title);
        // Centred on (W - 20 L) / 2.
        const double titleWidth = QFontMetricsF(view->m_fonts.title).horizontalAdvance(title->text);
        // The recorded x is the left end, so half the text width is added to get the centre, here
        // 780. The width is measured in fractions, hence a tolerance below one dot instead of
        // equality.
        QVERIFY(qAbs(title->at.x() + titleWidth / 2 - (2000 - 20 * 22) / 2) < 1.0);
        QCOMPARE(TopLeft(title).y(), 120);
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Department:"))), QPoint(50, 280));
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Name:"))), QPoint(1200, 280));
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Parameter Name"))), QPoint(50, rh1 + 330));
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Default"))), QPoint(1225, rh1 + 330));
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Set Value"))), QPoint(1600, rh1 + 330));
        const QString group0 = QLatin1Char('[') + m_doc->m_groups[0].name + QLatin1Char(']');
        QCOMPARE(TopLeft(p1.Find(group0)), QPoint(50, 550));
        const ParamEntry* firstEntry = nullptr;
        // The loop stops at the first defined entry of group 0. There is one because KeepRows
        // hands out its budget from the first group on.
        for (int n = 0; !firstEntry; ++n)
            if (m_doc->m_defined[0][n] == 1)
                firstEntry = &m_doc->m_groups[0].entries[size_t(n)];
        // Entries are indented by 50 from their group row, and the second row lies one row height
        // of 70 below the first, at 620.
        QCOMPARE(TopLeft(p1.Find(firstEntry->codeAndName)), QPoint(100, 550 + rh1));
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Date:03-04"))), QPoint(50, 2670));
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Time:09:05:07"))), QPoint(50, 2730));
        QCOMPARE(TopLeft(p1.Find(QStringLiteral("Page:"))), QPoint(1500, 2730));
        QCOMPARE(TopLeft(p1.FindLast(QStringLiteral("1"))), QPoint(1650, 2730));
        // A set of heights merges lines drawn at the same height, so the comparison finds exactly
        // which heights carry a rule, not how many strokes make one up.
        std::set<int> ruleHeights;
        for (const Seen& s : p1.items)
            if (s.line)
                ruleHeights.insert(qRound(s.at.y()));
        QCOMPARE(ruleHeights, (std::set<int>{200, rh1 + 400}));

        RecordingPage second;
        {
            QPainter painter(&second);
            info.m_nCurPage = 2;
            view->OnPrint(painter, info);
        }
        const RecordingEngine& p2 = second.engine;
        // 2820 / 42 gives 67, a little less than on the first page. The headings move up to 147,
        // as there is no title above them.
        const int rh2 = (2870 - 50) / 42;
        QVERIFY(!p2.Find(QStringLiteral("Parameter Setting List")));
        QCOMPARE(TopLeft(p2.Find(QStringLiteral("Parameter Name"))), QPoint(50, rh2 + 80));
        QCOMPARE(TopLeft(p2.FindLast(QStringLiteral("2"))), QPoint(1650, 2730));
        // Rows 30 to 39, the first at 300 and then one row height apart.
        std::set<int> rowTops;
        for (const Seen& s : p2.items) {
            const int x = qRound(s.at.x());
            // The column headings and the footer also begin at 50; the font size tells the rows
            // from them. Group rows start at 50 and entries at 100.
            if (!s.line && (x == 50 || x == 100) && s.font().pixelSize() == view->m_fonts.row.pixelSize())
                rowTops.insert(TopLeft(&s).y());
        }
        std::set<int> expectedTops;
        for (int r = 0; r < 10; ++r)
            expectedTops.insert(300 + rh2 * r);
        QCOMPARE(rowTops, expectedTops);
        std::set<int> rules2;
        for (const Seen& s : p2.items)
            if (s.line)
                rules2.insert(qRound(s.at.y()));
        QCOMPARE(rules2, (std::set<int>{rh2 + 150}));
    }

    void previewShowsThePages()
    {
        KeepRows(*m_doc, 31);
        // Starting at -1 tells a preview that never opened from one with no pages.
        int previewPages = -1;
        SetModalHandler([&](QDialog& dialog) {
            if (auto* preview = dynamic_cast<QPrintPreviewDialog*>(&dialog)) {
                auto* widget = preview->findChild<QPrintPreviewWidget*>();
                // The pages are laid out here, before they are counted, since the handler answers
                // without showing the dialog.
                widget->updatePreview();
                previewPages = widget->pageCount();
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(m_frame->UpdateCommand(ID_FILE_PRINT_PREVIEW).m_bEnabled);
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_PRINT_PREVIEW));
        QCOMPARE(previewPages, 2);
        // The preview printed nothing.
        QVERIFY(!QFile::exists(m_pdf));
    }

    void printTitleEditsTheTitles()
    {
        MessageRecorder messages;
        m_doc->m_printTitle = QString(35, QLatin1Char('t'));
        // The handler only collects results, and the checks follow after it: QVERIFY leaves with a
        // plain return, which a lambda with an int result cannot have.
        bool refused = false;
        int shownLength = 0;
        int nameLength = 0;
        int shortenedLength = 0;
        QStringList refusal;
        SetModalHandler([&](QDialog& dialog) {
            auto* titles = dynamic_cast<CPrintTitleDlg*>(&dialog);
            if (!titles)
                return int(QDialog::Rejected);
            titles->OnInitDialog();
            // The whole stored title, and nothing typed beyond a full name.
            shownLength = int(titles->TitleEdit()->text().size());
            titles->NameEdit()->setText(QString(25, QLatin1Char('n')));
            // A key press goes through the edit's own limit, so the 26th character must be dropped
            // and the length stay 25.
            QTest::keyClicks(titles->NameEdit(), QStringLiteral("x"));
            nameLength = int(titles->NameEdit()->text().size());
            titles->DepartmentEdit()->setText(QString(40, QLatin1Char('d')));
            titles->OnOK();
            refused = titles->result() != QDialog::Accepted;
            // Copied right after the first OK, so that nothing from the second attempt gets in.
            refusal = messages.Texts();
            // Shortening the long title is allowed, and then OK closes.
            titles->TitleEdit()->end(false);
            QTest::keyClick(titles->TitleEdit(), Qt::Key_Backspace);
            shortenedLength = int(titles->TitleEdit()->text().size());
            titles->TitleEdit()->setText(QStringLiteral("Pump station"));
            titles->OnOK();
            return titles->result();
        });
        QVERIFY(m_frame->OnCmdMsg(ID_PRINT_TITLE));
        QVERIFY(refused);
        QCOMPARE(shownLength, 35);
        QCOMPARE(nameLength, 25);
        QCOMPARE(shortenedLength, 34);
        QCOMPARE(refusal, (QStringList{QStringLiteral("Enter no more than 30 bytes."),
                                       QStringLiteral("Title or name can't be more than 20 bytes!")}));
        QCOMPARE(m_doc->m_printTitle, QStringLiteral("Pump station"));
        // The name of 25 and the department of 40 pass unchanged with the second OK, so only the
        // title held back the first.
        QCOMPARE(m_doc->m_printName, QString(25, QLatin1Char('n')));
        QCOMPARE(m_doc->m_printDepartment, QString(40, QLatin1Char('d')));
        // Titles go with the printing, not with the project data, so they must not bring up a
        // question about saving.
        QVERIFY(!m_doc->IsModified());

        // Cancel changes nothing.
        SetModalHandler([](QDialog& dialog) {
            if (auto* titles = dynamic_cast<CPrintTitleDlg*>(&dialog)) {
                titles->OnInitDialog();
                titles->TitleEdit()->setText(QStringLiteral("other"));
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(m_frame->OnCmdMsg(ID_PRINT_TITLE));
        QCOMPARE(m_doc->m_printTitle, QStringLiteral("Pump station"));
    }

private:
    // File > Print with the print dialog answered OK, onto the PDF printer.
    void PrintThroughTheDialog()
    {
        bool asked = false;
        SetModalHandler([&](QDialog& dialog) {
            // Only the print dialog is accepted. Another dialog is rejected and also resets
            // `asked`, so a surprise at the end makes the check below fail.
            asked = dynamic_cast<QPrintDialog*>(&dialog) != nullptr;
            return int(asked ? QDialog::Accepted : QDialog::Rejected);
        });
        QVERIFY(m_frame->UpdateCommand(ID_FILE_PRINT).m_bEnabled);
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_PRINT));
        // The handler refers to the local `asked`, so it has to go before this function returns.
        // If a check above returns early, cleanup() removes it.
        SetModalHandler(nullptr);
        QVERIFY(asked);
        QVERIFY(QFile::exists(m_pdf));
    }

    // One directory for all tests, deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
    std::unique_ptr<CParamToolApp> m_app;
    CMainFrame* m_frame = nullptr;
    CM380Doc* m_doc = nullptr;
    QString m_pdf;
};

QTEST_MAIN(TestPrintListing)
#include "tst_printlisting.moc"
