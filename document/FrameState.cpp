/*
 * Keeps the program-wide frame state that works without a link or a window: pane texts, project
 * path, graph defaults and the pointer through which other code finds the frame. Constructing a
 * frame does not register it; SetFrameState does, and until then FrameState returns null. Windows
 * take part by overriding the change hook that SetStatusPane calls.
 */
#include "FrameState.h"

#include "DriveTables.h"
#include "FileDialogService.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <atomic>

namespace {
// Atomic, so a thread can read the pointer while another sets it. It neither owns the frame nor
// keeps it alive.
std::atomic<CFrameState*> g_frameState{nullptr};

// Status-pane label strings, in pane order; pane 4 carries no label.
constexpr unsigned kPaneLabel[CFrameState::kPaneCount] = {IDS_FILE_NAME, IDS_VERSION, IDS_STATION_NUM_LABEL, IDS_MODEL, IDS_UNLINK};

FileDialogRequest ProjectFileRequest(bool save, const QString& projectPath)
{
    const QString ext = QStringLiteral("*.kf7");
    FileDialogRequest request;
    request.save = save;
    request.kind = FileKind::Project;
    request.projectPath = projectPath;
    request.filter = LoadString(IDS_PROJECT_FILE).replace(QLatin1String("%s"), ext);
    request.defaultExtension = ext;
    request.promptOverwrite = save;
    request.mustExist = !save;
    return request;
}
} // namespace

CFrameState::CFrameState()
{
    // Each pane starts with its bare label; for pane 4 this is the unlinked text, which
    // SetStatusPane later replaces whole.
    for (int i = 0; i < kPaneCount; ++i)
        m_paneText[i] = LoadString(kPaneLabel[i]);
}

CFrameState::~CFrameState()
{
    CFrameState* self = this;
    // Clears the registration only while it still names this object, so destroying one frame
    // cannot unregister another.
    g_frameState.compare_exchange_strong(self, nullptr);
}

void CFrameState::SetStatusPane(int pane, const QString& text)
{
    if (pane < 0 || pane >= kPaneCount) {
        // Nothing is stored for a pane out of range, yet the hook still gets the number, so an
        // override must accept any value.
        OnStatusPaneChanged(pane);
        return;
    }
    m_paneText[pane] = pane == 4 ? text : LoadString(kPaneLabel[pane]) + text;
    OnStatusPaneChanged(pane);
}

QString CFrameState::PaneText(int pane) const
{
    return pane >= 0 && pane < kPaneCount ? m_paneText[pane] : QString();
}

QString CFrameState::GetProjectFileName() const
{
    // The later separator of either kind counts: in "C:\a/b.kf7" the cut is at 4, which leaves
    // "b.kf7".
    const int cut = std::max(m_projectPath.lastIndexOf(QLatin1Char('/')), m_projectPath.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : m_projectPath.mid(cut + 1);
}

void CFrameState::ResetGraphChannels()
{
    for (int i = 0; i < 4; ++i) {
        m_graphItem[i] = 0;
        m_graphMax[i] = QStringLiteral("10.00");
        m_graphMin[i] = QStringLiteral("0.00");
        m_graphName[i] = LoadString(IDS_NO_DISPLAY);
    }
    m_graphStationIndex = 0;
}

int CFrameState::ChooseSavePath()
{
    QString path;
    // The choice goes into a local first, so a cancelled dialog leaves the project path as it was.
    if (!ChooseFilePath(ProjectFileRequest(true, m_projectPath), &path))
        return 0;
    m_projectPath = path;
    return 1;
}

int CFrameState::ChooseOpenPath()
{
    QString path;
    if (!ChooseFilePath(ProjectFileRequest(false, m_projectPath), &path))
        return 0;
    m_projectPath = path;
    return 1;
}

QString CFrameState::ModelNameFromCode(int code, QString& capacity) const
{
    // The "::" is needed: without it the name finds this member, which would call itself
    // endlessly.
    return ::ModelNameFromCode(code, capacity);
}

QString CFrameState::FaultTextFromCode(int code, QString& shortText) const
{
    return ::FaultTextFromCode(code, shortText);
}

CFrameState* FrameState()
{
    return g_frameState.load();
}

void SetFrameState(CFrameState* state)
{
    g_frameState.store(state);
}

QString OpenProjectPath()
{
    const CFrameState* frame = FrameState();
    return frame ? frame->m_projectPath : QString();
}
