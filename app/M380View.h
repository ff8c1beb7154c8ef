#pragma once
// The view of the open project inside its project window: the parameter list of the project,
// filled by display mode and shown group, and the commands that act on the shown project.
#include "CmdTarget.h"
#include "ListingPainter.h"
#include "WindowServices.h"

#include <QWidget>
#include <memory>
#include <thread>

class CAutoRefreshPass;
class CCompareDlg;
class CMainFrame;
class CM380Doc;
class CParamListCtrl;
class QPrinter;
struct CPrintInfo;
class QTimer;

// The view's timer of automatic refresh.
constexpr int IDT_AUTO_REFRESH = 2;

class CM380View : public QWidget, public CCmdTarget, public CNumberPadState {
    Q_OBJECT
public:
    explicit CM380View(CM380Doc* document, QWidget* parent = nullptr);
    // Waits for a running refresh pass first.
    ~CM380View() override;

    CM380Doc* GetDocument() const { return m_pDocument; }

    // Once the project is created or opened: fills the list, focuses it and selects row 0.
    void OnInitialUpdate();
    // Rebuilds the list for the frame's display: the simple group in the simplified display
    // (which makes it the current group), else the current group or, for -1, groups 00 to 13.
    void FillList();
    // Rebuilds the list with that group alone, whatever the current group says.
    void FillListGroup(int group);
    // Rewrite the set-value cells (and with Cells the default cells) of a group's rows, when the
    // group is shown.
    void RefreshGroupValues(int group);
    void RefreshGroupCells(int group);
    // A double-click on the list at that point of its viewport: opens the group dialog on the
    // parameter's group at its list position, and marks the project modified on OK.
    void OnLButtonDblClk(const QPoint& pos);

    // File Close: the save prompt, then the project window, the tree and the project's panes go.
    void OnFileClose();
    // Parameter Select: the simplified or the complete list.
    void OnParameterSelect();

    // Automatic refresh: the command switches it on (for the station chosen in Station Select)
    // or off. While on, the timer starts a pass whenever none runs; a pass reads every group of
    // the station on a worker thread, and its end, back on this thread, puts the values into the
    // project, clears the change marks and rewrites the list, or ends automatic refresh with the
    // failure's message.
    void OnAutoRefresh();
    void OnStartRefresh();
    void OnTimer(int id);
    // The pass has ended (its thread posted the end, or the timer found it ended).
    void OnRefreshDone();
    // Ends automatic refresh, whatever m_bAutoRefresh says: waits for a running pass and applies
    // what it read, stops the timer and clears the flag.
    void StopAutoRefresh();
    // True while a refresh pass runs or its end is not handled yet.
    bool RefreshPassPending() const { return m_pRefreshThread != nullptr; }

    CParamListCtrl* m_pParamList;
    // The worker thread of the current pass; null between passes.
    std::unique_ptr<std::thread> m_pRefreshThread;

    // The printed listing (M380ViewPrint.cpp). Print asks with the print dialog, Print Direct
    // prints on the chosen printer, Preview shows the pages; Print Title edits the titles.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnPrintTitle();
    // Counts the rows and pages and takes the footer's date and time for the whole job.
    bool OnPreparePrinting(CPrintInfo& info);
    // Prepares the job and prints its pages (the printer's page range, else all; a preview all);
    // false when the printer cannot start.
    bool PrintListing(QPrinter& printer, CPrintInfo& info);
    // One page: the mapping in 0.1 mm, every group's renderer and the footer.
    void OnPrint(QPainter& painter, CPrintInfo& info);
    // After a preview the project window gets its title again.
    void OnEndPrinting(CPrintInfo& info);
    void OnResetTitle();
    // The renderers of groups 00 to 13 and F: each draws its own rows of the page.
    void PrintGroup00(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup01(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup02(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup03(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup04(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup05(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup06(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup07(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup08(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup09(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup10(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup11(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup12(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroup13(CListingPainter& dc, const CPrintInfo& info);
    void PrintGroupF(CListingPainter& dc, const CPrintInfo& info);

    // Compare (M380ViewCompare.cpp): the choice of columns, the drive read for the read column,
    // then the one compare window of the view.
    void OnCompare();
    CCompareDlg* m_pCompareDlg = nullptr;

    ListingFonts m_fonts = MakeListingFonts();
    QString m_timeText;
    QString m_dateText;
    int m_pageHeight = 0;
    int m_pageWidth = 0;

protected:
    void customEvent(QEvent* event) override;

private:
    void RegisterCommands();
    void AppendGroupRows(int group);
    void RefreshGroup(int group, bool withDefaults);
    void PrintGroup(CListingPainter& dc, const CPrintInfo& info, int group);
    void StartRefreshPass();
    // Waits for the pass thread and deletes it; returns the pass, or null when none was made.
    std::unique_ptr<CAutoRefreshPass> TakeRefreshPass();
    // The pass's values into the project, the marks cleared and the list rewritten.
    void ApplyRefreshPass(const CAutoRefreshPass& pass);
    // Reads every group of the station chosen in the Read dialog into the read column; false
    // after its message (or silently on Cancel). Refused while automatic refresh runs.
    bool ReadDriveForCompare(CMainFrame& frame);
    void ShowReadProgress(CMainFrame& frame);

    CM380Doc* m_pDocument;
    QTimer* m_pRefreshTimer;
    std::unique_ptr<CAutoRefreshPass> m_pRefreshPass;
};
