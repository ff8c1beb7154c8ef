/*
 * Compares two value columns of the active project and shows, saves and prints the differences.
 * OnInitDialog sets the columns for m_mode and calls FillList, which splits the comparison in two:
 * the rows stay in m_rows for the list and the printout, and the groups go to the main frame's
 * m_compareResult, from which OnSave writes the report. So m_mode has to be set before
 * OnInitDialog, and saving or printing works on the last comparison, not on later edits.
 */
#include "CompareDlg.h"

#include "CompareListing.h"
#include "FileDialogService.h"
#include "ListingPainter.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "ParamToolApp.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_CompareDlg.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {
constexpr int kCodeWidth = 50;
constexpr int kFirstValueWidth = 70;
constexpr int kSecondValueWidth = 85;

// The message's "%s" places, in order, take the texts.
QString WithTexts(QString format, const QStringList& texts)
{
    int at = 0;
    for (const QString& text : texts) {
        at = format.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        format.replace(at, 2, text);
        // The search goes on behind the inserted text, so a "%s" inside a path is not taken for a
        // place. With "%s: %s" and the texts "a%s" and "full", the second search starts at 3 and
        // the result is "a%s: full".
        at += int(text.size());
    }
    return format;
}

void SetCell(QTableWidget* list, int row, int column, const QString& text)
{
    list->setItem(row, column, new QTableWidgetItem(text));
}
} // namespace

CCompareDlg::CCompareDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::CCompareDlg)
{
    m_ui->setupUi(this);
    m_list = m_ui->compareList;
    m_list->horizontalHeader()->setSectionsClickable(false);
    // The name takes what the code and the two values leave of the list's width.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &CCompareDlg::OnSave);
    connect(m_ui->printButton, &QPushButton::clicked, this, &CCompareDlg::OnPrint);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

CCompareDlg::~CCompareDlg()
{
    delete m_ui;
}

void CCompareDlg::OnInitDialog()
{
    m_list->clear();
    m_list->setRowCount(0);
    // The headers follow the mode: default and set value, default and read value, or set and read
    // value. The default column is always the first, the read column always the second.
    const unsigned first = m_mode == kCompareSetRead ? IDS_COMPARE_SET_VALUE : IDS_DEFAULT;
    const unsigned second = m_mode == kCompareDefaultSet ? IDS_COMPARE_SET_VALUE : IDS_READ_VALUE;
    m_list->setColumnCount(4);
    m_list->setHorizontalHeaderLabels(
        {LoadString(IDS_CODE), LoadString(IDS_PARAMETER_NAME), LoadString(first), LoadString(second)});
    m_list->setColumnWidth(0, kCodeWidth);
    // Set here and not in the constructor because the section must exist, which it does only after
    // setColumnCount.
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->setColumnWidth(2, kFirstValueWidth);
    m_list->setColumnWidth(3, kSecondValueWidth);
    // Cleared before filling because FillList returns early without an open project, and the
    // groups of an earlier comparison would otherwise remain for Save.
    if (CFrameState* frame = FrameState())
        frame->m_compareResult.clear();
    FillList();
}

void CCompareDlg::FillList()
{
    CMainFrame* frame = MainFrame();
    const CM380Doc* document = frame ? frame->GetActiveDocument() : nullptr;
    if (!document)
        return;
    CompareResult result = CompareColumns(*document, m_mode);
    m_rows = std::move(result.rows);
    // The frame is not null here, since the document was obtained through it.
    frame->m_compareResult = std::move(result.groups);
    m_list->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const CompareRow& row = m_rows[size_t(r)];
        SetCell(m_list, r, 0, row.code);
        SetCell(m_list, r, 1, row.name);
        SetCell(m_list, r, 2, row.first);
        SetCell(m_list, r, 3, row.second);
    }
    // A value wider than its column (a drive's model name) widens the column instead of being cut.
    for (int column : {2, 3}) {
        const int width = m_list->columnWidth(column);
        m_list->resizeColumnToContents(column);
        // The fixed width is the lower limit: with 70 set, contents of 95 give 95 and contents of
        // 40 leave 70. OnInitDialog puts the fixed widths back for the next comparison.
        m_list->setColumnWidth(column, std::max(width, m_list->columnWidth(column)));
    }
}

void CCompareDlg::OnSave()
{
    FileDialogRequest request;
    request.save = true;
    request.filter = LoadString(IDS_TEXT_FILTER).replace(QLatin1String("%s"), QLatin1String("*.txt"));
    request.defaultExtension = QStringLiteral("*.txt");
    request.initialName = LoadString(IDS_REPORT_NAME);
    request.promptOverwrite = true;
    request.kind = FileKind::CompareReport;
    request.projectPath = OpenProjectPath();
    QString path;
    // A cancelled dialog ends the save without a message.
    if (!ChooseFilePath(request, &path))
        return;
    const CFrameState* frame = FrameState();
    QString reason;
    if (!WriteCompareReport(path, frame ? frame->m_compareResult : std::vector<ParamGroup>{}, m_mode, &reason))
        ShowMessage(WithTexts(LoadString(IDS_REPORT_NOT_WRITTEN), {path, reason}), MB_OK, MB_ICONWARNING);
}

void CCompareDlg::OnPrint()
{
    CParamToolApp* app = TheApp();
    QPrinter* printer = app ? app->Printer() : nullptr;
    if (!printer)
        return;
    QPrintDialog dialog(printer, this);
    // Parts of the listing cannot be chosen, in keeping with PrintList, which sets the range to
    // all pages.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // The dialog has stored its choices in the application's printer object, and the same object
    // is printed on.
    PrintList(*printer);
}

bool CCompareDlg::PrintList(QPrinter& printer)
{
    const int pages = ComparePageCount(int(m_rows.size()));
    // Leaving before the painter begins keeps an empty job from being started, and counts as
    // success.
    if (pages == 0)
        return true;
    printer.setDocName(QStringLiteral("pdoc"));
    printer.setPrintRange(QPrinter::AllPages);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const ListingFonts fonts = MakeCompareFonts();
    for (int page = 1; page <= pages; ++page) {
        // Beginning the painter already opened page 1, so three pages need two newPage calls.
        if (page > 1)
            printer.newPage();
        CListingPainter dc(painter, fonts, kCompareDotsPerInch);
        DrawComparePage(dc, m_rows, m_mode, page, dc.DeviceWidth() - 200, dc.DeviceHeight());
    }
    return painter.end();
}
