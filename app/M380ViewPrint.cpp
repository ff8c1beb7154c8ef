// The view's printed listing: print, print preview, the page renderers and the print titles.
#include "M380View.h"
#include "StringIds.h"

#include "ChildFrm.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "ModalRunner.h"
#include "ParamToolApp.h"
#include "PrintInfo.h"
#include "PrintTitleDlg.h"
#include "ResourceSet.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <array>

namespace {
QPrinter* SharedPrinter()
{
    CParamToolApp* app = TheApp();
    return app ? app->Printer() : nullptr;
}

// A PDF printer without a file to write has nowhere to print.
bool HasDestination(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat || !printer.outputFileName().isEmpty();
}
} // namespace

// Counts the pages and fixes one date and time for the footers, so that the pages of a run carry
// the same stamp. It has to run before OnPrint, which reads both texts.
bool CM380View::OnPreparePrinting(CPrintInfo& info)
{
    info.m_nMaxPage = ListingPageCount(CountListingRows(*m_pDocument));
    const QDateTime now = ListingClockNow();
    m_dateText = ListingDateText(now);
    m_timeText = ListingTimeText(now);
    return true;
}

// Prints the pages from first to last in one painter session and returns false when nothing was
// started. It prepares the info itself, so a caller needs OnPreparePrinting only when it wants the
// page count earlier.
bool CM380View::PrintListing(QPrinter& printer, CPrintInfo& info)
{
    if (!OnPreparePrinting(info))
        return false;
    int first = 1;
    int last = info.m_nMaxPage;
    // The user's range is clipped to the listing: with 5 pages, a range of 2 to 9 prints 2 to 5,
    // and 6 to 9 leaves first above last. A preview ignores the range and shows the whole listing.
    if (!info.m_bPreview && printer.printRange() == QPrinter::PageRange) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    // The range is tested first, so an empty one does not begin a job on the printer.
    if (first > last || !painter.begin(&printer))
        return false;
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first sheet; a newPage() before the first page would put
        // out a blank one.
        if (page != first)
            printer.newPage();
        info.m_nCurPage = page;
        OnPrint(painter, info);
    }
    painter.end();
    return true;
}

// Draws one page, the one in m_nCurPage. The page size is stored in the members first because
// PrintGroup builds its page description from them.
void CM380View::OnPrint(QPainter& painter, CPrintInfo& info)
{
    CListingPainter dc(painter, m_fonts);
    m_pageWidth = dc.PageWidth();
    m_pageHeight = dc.PageHeight();
    using Renderer = void (CM380View::*)(CListingPainter&, const CPrintInfo&);
    // The index is the group number, so the order of the entries matters. If kGroupCount grew
    // beyond the entries listed, the remaining ones would be null member pointers and the loop
    // below would call them.
    const std::array<Renderer, kGroupCount> renderers{
        &CM380View::PrintGroup00, &CM380View::PrintGroup01, &CM380View::PrintGroup02, &CM380View::PrintGroup03,
        &CM380View::PrintGroup04, &CM380View::PrintGroup05, &CM380View::PrintGroup06, &CM380View::PrintGroup07,
        &CM380View::PrintGroup08, &CM380View::PrintGroup09, &CM380View::PrintGroup10, &CM380View::PrintGroup11,
        &CM380View::PrintGroup12, &CM380View::PrintGroup13, &CM380View::PrintGroupF};
    const ListingPage page{info.m_nCurPage, m_pageWidth, m_pageHeight};
    // The title block and the headings once a page, not once a group and row: the same page
    // without text drawn over itself. A store without groups prints the footer alone.
    if (page.number == 1 && !m_pDocument->m_groups.empty()) {
        const ListingTitles titles{m_pDocument->m_printTitle, m_pDocument->m_printDepartment, m_pDocument->m_printName};
        DrawListingTitleBlock(dc, page, titles);
    }
    if (ListingPageHasRows(CountListingRows(*m_pDocument), page.number))
        DrawListingHeadings(dc, page);
    // Each group is called for each page and gets the page number along with the document. The
    // double bound keeps the index inside both the document's groups and the renderer table.
    for (int group = 0; group < int(m_pDocument->m_groups.size()) && group < kGroupCount; ++group)
        (this->*renderers[size_t(group)])(dc, info);
    DrawListingFooter(dc, page, m_dateText, m_timeText);
}

// The numbered renderers differ only in the group they pass here; they exist to give the table in
// OnPrint one function for each entry.
void CM380View::PrintGroup(CListingPainter& dc, const CPrintInfo& info, int group)
{
    DrawListingGroup(dc, *m_pDocument, group, {info.m_nCurPage, m_pageWidth, m_pageHeight});
}

void CM380View::PrintGroup00(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 0); }
void CM380View::PrintGroup01(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 1); }
void CM380View::PrintGroup02(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 2); }
void CM380View::PrintGroup03(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 3); }
void CM380View::PrintGroup04(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 4); }
void CM380View::PrintGroup05(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 5); }
void CM380View::PrintGroup06(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 6); }
void CM380View::PrintGroup07(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 7); }
void CM380View::PrintGroup08(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 8); }
void CM380View::PrintGroup09(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 9); }
void CM380View::PrintGroup10(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 10); }
void CM380View::PrintGroup11(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 11); }
void CM380View::PrintGroup12(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 12); }
void CM380View::PrintGroup13(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, 13); }
void CM380View::PrintGroupF(CListingPainter& dc, const CPrintInfo& info) { PrintGroup(dc, info, kSimpleGroup); }

// The reset is queued, so it runs from the event loop after the preview command has returned and
// its dialog is gone. Qt drops the call if the view is destroyed before then. A plain print leaves
// the title alone.
void CM380View::OnEndPrinting(CPrintInfo& info)
{
    if (info.m_bPreview)
        QMetaObject::invokeMethod(this, &CM380View::OnResetTitle, Qt::QueuedConnection);
}

void CM380View::OnResetTitle()
{
    CMainFrame* frame = MainFrame();
    CChildFrame* child = frame ? frame->ProjectWindowOf(m_pDocument) : nullptr;
    if (!child)
        return;
    // An empty file name means the project has not been given one, so the window gets the
    // new-project text instead.
    const QString name = frame->GetProjectFileName();
    child->SetWindowText(name.isEmpty() ? LoadString(IDS_NEW_PROJECT) : name);
}

void CM380View::OnFilePrint()
{
    QPrinter* printer = SharedPrinter();
    if (!printer)
        return;
    CPrintInfo info;
    // Called ahead of PrintListing because the dialog needs the page count for its limits.
    // PrintListing prepares again, so the printed time is that of the actual print.
    OnPreparePrinting(info);
    QPrintDialog dialog(printer, MainFrame());
    dialog.setMinMax(1, info.m_nMaxPage);
    // PrintListing knows only a page range or the whole listing, so the choice of a selection is
    // not offered.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    PrintListing(*printer, info);
    OnEndPrinting(info);
}

void CM380View::OnFilePrintDirect()
{
    QPrinter* printer = SharedPrinter();
    if (!printer)
        return;
    // Without a printer of the system the print dialog offers the PDF file.
    if (!HasDestination(*printer)) {
        OnFilePrint();
        return;
    }
    CPrintInfo info;
    PrintListing(*printer, info);
    OnEndPrinting(info);
}

void CM380View::OnFilePrintPreview()
{
    QPrinter* printer = SharedPrinter();
    if (!printer)
        return;
    QPrintPreviewDialog preview(printer, MainFrame());
    CPrintInfo info;
    // Set before the dialog runs: it makes PrintListing skip the printer's page range and
    // OnEndPrinting restore the title.
    info.m_bPreview = true;
    // The dialog emits this whenever it needs its pages generated, which can happen several times.
    // Each time the whole listing is drawn again, with a fresh page count and time stamp. The info
    // is captured by reference, so it has to live until RunModal returns.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &info](QPrinter* target) {
        PrintListing(*target, info);
    });
    RunModal(preview);
    OnEndPrinting(info);
}

void CM380View::OnPrintTitle()
{
    CPrintTitleDlg dialog;
    // Cancel leaves the three stored titles as they were.
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // Not a modification of the project: the titles reach the file with its next save.
    m_pDocument->m_printTitle = dialog.m_title;
    m_pDocument->m_printName = dialog.m_name;
    m_pDocument->m_printDepartment = dialog.m_department;
}
