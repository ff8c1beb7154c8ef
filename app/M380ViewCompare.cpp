// The view's Compare command: the choice of columns, for the read column first a read of every
// group of one drive, then the compare window.
#include "M380View.h"
#include "StringIds.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "CompareCommand.h"
#include "CompareDlg.h"
#include "CompareSelDlg.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "ProgressDlg.h"
#include "ResourceSet.h"
#include "dialogs/ReadStationDlg.h"

namespace {
// m_bReading stays 1 while the compare reads the drive, so automatic refresh cannot start.
class CompareReading {
public:
    explicit CompareReading(CFrameState& frame)
        : m_frame(frame)
    {
        m_frame.m_bReading = 1;
    }
    ~CompareReading() { m_frame.m_bReading = 0; }
    CompareReading(const CompareReading&) = delete;
    CompareReading& operator=(const CompareReading&) = delete;

private:
    CFrameState& m_frame;
};

void OnCompareCommand()
{
    CMainFrame* frame = MainFrame();
    if (CM380View* view = frame ? frame->GetActiveView() : nullptr)
        view->OnCompare();
}
} // namespace

void RegisterCompareCommand()
{
    SetCommandHandler(ID_INV_COMPARE, OnCompareCommand);
}

void CM380View::ShowReadProgress(CMainFrame& frame)
{
    CProgressDlg* progress = frame.m_pProgressDlg;
    if (!progress || progress->isVisible())
        return;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    progress->move(topLeft.x() + width() / 3, topLeft.y() + height() - height() / 5);
    progress->m_caption = LoadString(IDS_READ_TITLE);
    progress->ShowNow();
}

bool CM380View::ReadDriveForCompare(CMainFrame& frame)
{
    // The drive is read here on this thread: never beside an automatic-refresh pass on the link.
    // While automatic refresh is on the user stops it first; a pass that still runs after it was
    // switched off (the link watch does that) is waited for.
    if (frame.m_bAutoRefresh) {
        ShowMessage(LoadString(IDS_UNDER_AUTO_REFRESH), MB_OK);
        return false;
    }
    if (RefreshPassPending())
        StopAutoRefresh();
    if (!frame.m_bConnected || !frame.Link())
        return false;
    CReadStationDlg stations;
    if (RunModal(stations) != QDialog::Accepted)
        return false;
    frame.m_readStation = stations.m_station;
    const CompareReading reading(frame);
    ShowReadProgress(frame);
    CProgressDlg* progress = frame.m_pProgressDlg;
    g_pCurrentDoc = m_pDocument;
    float version = 0.0f;
    if (!frame.ReadSoftwareVersion(quint8(frame.m_readStation), &version)) {
        if (progress)
            progress->Hide();
        return false;
    }
    m_pDocument->m_driveVersion = version;
    if (!frame.ReadAllGroups()) {
        if (progress)
            progress->Hide();
        ShowMessage(frame.m_lastError, MB_OK);
        return false;
    }
    if (progress && progress->isVisible())
        progress->Hide();
    return true;
}

void CM380View::OnCompare()
{
    CMainFrame* frame = MainFrame();
    if (!frame)
        return;
    CCompareSelDlg selection;
    if (RunModal(selection) != QDialog::Accepted)
        return;
    // A failed read keeps the window and its last result as they were.
    if (selection.m_mode != kCompareDefaultSet && !ReadDriveForCompare(*frame))
        return;
    if (!m_pCompareDlg)
        m_pCompareDlg = new CCompareDlg(this);
    m_pCompareDlg->m_mode = selection.m_mode;
    m_pCompareDlg->OnInitDialog();
    const QRect area = frame->frameGeometry();
    m_pCompareDlg->move(area.center() - m_pCompareDlg->rect().center());
    m_pCompareDlg->showNormal();
    m_pCompareDlg->raise();
    m_pCompareDlg->activateWindow();
}
