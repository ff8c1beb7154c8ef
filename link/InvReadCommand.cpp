/*
 * Runs the Read command from the station choice to the closing message. The save question and the
 * probe of the drive come first, so leaving at either of them happens before the project's model
 * and values are touched. RunInvRead then takes a snapshot, switches the project to the drive's
 * model and reads all groups. Success copies the read values over the set values and clears the
 * change marks; failure restores the snapshot before the message appears.
 */
#include "InvReadCommand.h"

#include "CommandProgress.h"
#include "DriveCommandScope.h"
#include "FrameState.h"
#include "InvCommandWindows.h"
#include "LinkLoss.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "ProgramGlobals.h"
#include "ProjectSnapshot.h"
#include "ResourceSet.h"
#include "StringIds.h"

namespace {
// m_bReading is 1 from the station choice to the end of the command, whichever way it ends.
class ReadingFlag {
public:
    explicit ReadingFlag(CFrameState& frame)
        : m_frame(frame)
    {
        m_frame.m_bReading = 1;
    }
    ~ReadingFlag() { m_frame.m_bReading = 0; }
    // Copying is ruled out because the destructor of a copy would clear m_bReading while the
    // original is still in scope.
    ReadingFlag(const ReadingFlag&) = delete;
    ReadingFlag& operator=(const ReadingFlag&) = delete;

private:
    CFrameState& m_frame;
};

// Go covers both an unmodified project and a successful save. GoDiscardingEdits is kept apart
// because RunInvRead clears the modified flag itself only in that case.
enum class SaveAnswer { Stop, Go, GoDiscardingEdits };

// The save question of a modified project. A save that fails stops the Read, since the Read
// would overwrite the unsaved values. Edits the user discards stay marked unsaved until the Read
// has replaced them, so that a Read that fails leaves them as unsaved as they were.
SaveAnswer OfferSave(CFrameState& frame, CM380Doc& document)
{
    if (!document.IsModified())
        return SaveAnswer::Go;
    switch (ShowMessage(LoadString(IDS_FILE_MODIFIED), MB_YESNOCANCEL, MB_ICONQUESTION)) {
    case IDYES:
        // A project without a path needs one before Save; if none is chosen, the Read stops with
        // the edits intact.
        if (frame.m_projectPath.isEmpty() && !frame.ChooseSavePath())
            return SaveAnswer::Stop;
        return document.Save() ? SaveAnswer::Go : SaveAnswer::Stop;
    case IDNO:
        return SaveAnswer::GoDiscardingEdits;
    default:
        return SaveAnswer::Stop;
    }
}

// Only the success of the first read counts; its value is dropped. The reads are chained with &&,
// so the first failure skips the rest and the outputs must not be used after false.
bool ProbeDrive(CFrameState& frame, quint8 station, unsigned* model, float* version)
{
    unsigned probe = 0;
    return frame.ReadOne(OneRegister::Probe252F, station, &probe) && frame.ReadOne(OneRegister::ModelCode, station, model)
           && frame.ReadSoftwareVersion(station, version);
}

// Overwrites the set value of each entry, so it may run only after ReadAllGroups has succeeded.
void TakeReadValues(CM380Doc& document)
{
    for (ParamGroup& group : document.m_groups) {
        for (ParamEntry& entry : group.entries)
            entry.setValue = entry.readValue;
    }
}

// With m_currentGroup at -1 the cells of all groups except the last are refreshed, otherwise just
// those of the current group. Other negative values refresh nothing.
void RefreshList(const CFrameState& frame, const InvCommandWindows& windows)
{
    if (windows.refreshGroupCells) {
        if (frame.m_currentGroup == -1) {
            for (int group = 0; group < kGroupCount - 1; ++group)
                windows.refreshGroupCells(group);
        } else if (frame.m_currentGroup >= 0) {
            windows.refreshGroupCells(frame.m_currentGroup);
        }
    }
}
} // namespace

void RunInvRead(CFrameState& frame, CM380Doc* document, const InvCommandWindows& windows)
{
    const DriveCommandScope command(frame);
    int chosen = 0;
    if (!document || !windows.chooseReadStation || !windows.chooseReadStation(&chosen))
        return;
    const ReadingFlag reading(frame);
    frame.m_readStation = chosen;
    const quint8 station = quint8(chosen);
    const SaveAnswer save = OfferSave(frame, *document);
    if (save == SaveAnswer::Stop)
        return;

    unsigned model = 0;
    float version = 0.0f;
    if (!ProbeDrive(frame, station, &model, &version))
        return;
    document->m_driveVersion = version;

    ICommandProgress* progress = windows.progress;
    if (progress && !progress->IsVisible())
        progress->ShowPlaced(LoadString(IDS_READ_TITLE));
    g_pCurrentDoc = document;

    // Must be taken before the model assignments and ReloadTables below, or Restore would bring
    // back the new model instead of the old one.
    const CProjectSnapshot before(frame, *document);
    QString capacity;
    const QString modelName = frame.ModelNameFromCode(int(model), capacity);
    frame.m_linkModelName = modelName;
    frame.m_projectModelName = modelName;
    frame.m_projectModel = int(model);
    document->ReloadTables();
    document->ApplyBaseFrequencyDefaults();

    if (!frame.ReadAllGroups()) {
        if (progress)
            progress->Hide();
        // Restoring comes before the message, since timer ticks and other commands can run while a
        // message box is open and would otherwise meet a half-changed project.
        before.Restore(frame, *document);
        ShowLinkFailure(frame.m_lastError);
        return;
    }
    TakeReadValues(*document);
    if (save == SaveAnswer::GoDiscardingEdits)
        document->SetModifiedFlag(false);
    if (progress && progress->IsVisible())
        progress->Hide();
    // Cleared ahead of the destructor, so that the list refresh and the closing message already
    // run with the flag at 0. The destructor's second clear changes nothing.
    frame.m_bReading = 0;

    document->m_applyInitToSetValues = 0;
    document->LoadInitTable(g_programDir + QStringLiteral("IntialParam.DAT"));
    RefreshList(frame, windows);
    // The marks go before the repaint, which would otherwise still draw them.
    FillFlags(document->m_changed, 0);
    if (windows.repaintList)
        windows.repaintList();
    frame.SetStatusPane(3, modelName);
    frame.SetStatusPane(1, QString::asprintf("%.3f", double(version)));
    ShowMessage(LoadString(IDS_READ_SUCCESSFUL), MB_OK);
}
