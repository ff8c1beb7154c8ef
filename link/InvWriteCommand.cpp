/*
 * Runs the Write command in three stages. DriveAcceptsWrite only queries the drive and the user,
 * then the set values are collected into a snapshot, and WriteGroups sends them through the member
 * pointers in kWriters. m_bWriteSameModel carries the outcome of the model check to WriteGroups
 * and to the closing report. Change marks are cleared only after the last group has succeeded, so
 * a failure part way keeps them all, even for groups that already went to the drive.
 */
#include "InvWriteCommand.h"

#include "CommandProgress.h"
#include "DriveCommandScope.h"
#include "DriveTables.h"
#include "FrameState.h"
#include "GroupTransfer.h"
#include "InvCommandWindows.h"
#include "LinkLoss.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "WrittenParams.h"

namespace {
// The group left out when the user agrees to write to a drive of another model.
constexpr int kMotorGroup = 2;

using GroupWriterOperation = bool (CGroupTransfer::*)(const GroupValues&, int);

// The writer of each group 00 to 13; of group 13 only 13-05 and 13-06.
const std::array<GroupWriterOperation, kWrittenGroupCount> kWriters = {
    &CGroupTransfer::WriteGroup00, &CGroupTransfer::WriteGroup01, &CGroupTransfer::WriteGroup02,
    &CGroupTransfer::WriteGroup03, &CGroupTransfer::WriteGroup04, &CGroupTransfer::WriteGroup05,
    &CGroupTransfer::WriteGroup06, &CGroupTransfer::WriteGroup07, &CGroupTransfer::WriteGroup08,
    &CGroupTransfer::WriteGroup09, &CGroupTransfer::WriteGroup10, &CGroupTransfer::WriteGroup11,
    &CGroupTransfer::WriteGroup12, &CGroupTransfer::WriteGroup13Part1,
};

// The checks before anything is written; false after the message that ends the command.
// otherModel tells whether the user agreed to a drive of another model of the same class.
bool DriveAcceptsWrite(CFrameState& frame, quint8 station, bool* otherModel)
{
    bool locked = false;
    if (!frame.ReadPasswordState(station, &locked))
        return false;
    // A locked or running drive gets its own message here. A failed query returns false without
    // one.
    if (locked) {
        ShowMessage(LoadString(IDS_STATION_LOCKED).replace(QLatin1String("%d"), QString::number(station)), MB_OK);
        return false;
    }
    bool running = false;
    if (!frame.IsDriveRunning(station, &running))
        return false;
    if (running) {
        ShowMessage(LoadString(IDS_DRIVE_RUNNING), MB_OK);
        return false;
    }
    unsigned probe = 0;
    unsigned model = 0;
    if (!frame.ReadOne(OneRegister::Probe252F, station, &probe) || !frame.ReadOne(OneRegister::ModelCode, station, &model))
        return false;
    *otherModel = int(model) != frame.m_projectModel;
    if (!*otherModel)
        return true;
    // Models of different classes are refused outright; different models of one class lead to the
    // question below, where any answer but Yes ends the command.
    if (GetModelClass(int(model)) != GetModelClass(frame.m_projectModel)) {
        ShowMessage(LoadString(IDS_MODEL_CLASS_MISMATCH), MB_OK);
        return false;
    }
    return ShowMessage(LoadString(IDS_MODEL_MISMATCH), MB_YESNO, MB_ICONINFORMATION) == IDYES;
}

// Groups 00 to 13 in order, group 02 only while the drive is of the project's model; false at
// the first group that fails, its text in m_lastError.
bool WriteGroups(CFrameState& frame, const WriteSnapshot& values, int station, ICommandProgress* progress)
{
    const QString stationPart = LoadString(IDS_STATION_NUM_LABEL) + QString::asprintf("%d", station);
    for (int group = 0; group < kWrittenGroupCount; ++group) {
        if (progress)
            progress->SetStepLabel(QString::asprintf("%02d-XX -- ", group) + stationPart);
        // A skipped group 02 still counts as progress: its label is shown and the position moves
        // on to 3.
        if (group != kMotorGroup || frame.m_bWriteSameModel) {
            const GroupWriterOperation writer = kWriters[size_t(group)];
            // Calls the writer through its member pointer, so g_pGroupTransfer must be set before
            // the command runs. Groups sent before a failure are not undone.
            if (!(g_pGroupTransfer->*writer)(values[size_t(group)], station))
                return false;
        }
        if (progress)
            progress->SetPosition(group + 1);
    }
    return true;
}

// Goes by what the recorder saw, not by which groups were due. After a write that left out group
// 02, the marks of that group therefore stay and still show what the drive lacks.
void ClearWrittenMarks(CM380Doc& document, const CWrittenParamsRecorder& written)
{
    for (int group = 0; group < kGroupCount; ++group) {
        for (int number = 0; number < kParamsPerGroup; ++number) {
            if (written.Written(group, number))
                document.m_changed[group][number] = 0;
        }
    }
}
} // namespace

// Copies up to the shorter of both sizes at each level. Groups or entries the project lacks keep
// their initial value in the snapshot, and entries beyond its size are dropped.
WriteSnapshot CopyProjectSetValues(const CParamStore& project)
{
    WriteSnapshot values;
    for (int group = 0; group < kWrittenGroupCount && group < int(project.m_groups.size()); ++group) {
        const std::vector<ParamEntry>& entries = project.m_groups[size_t(group)].entries;
        for (size_t number = 0; number < entries.size() && number < values[size_t(group)].size(); ++number)
            values[size_t(group)][number] = entries[number].setValue;
    }
    return values;
}

void RunInvWrite(CFrameState& frame, CM380Doc* document, const InvCommandWindows& windows)
{
    const DriveCommandScope command(frame);
    // Reset on each run, because a Write to a drive of another model leaves the flag at 0 when it
    // ends.
    frame.m_bWriteSameModel = 1;
    int chosen = -1;
    if (!document || !windows.chooseStation || !windows.chooseStation(&chosen))
        return;
    const quint8 station = quint8(chosen);
    bool otherModel = false;
    float version = 0.0f;
    // The software version is read only once the drive is accepted, so a refused drive does not
    // change the document's m_driveVersion.
    if (!DriveAcceptsWrite(frame, station, &otherModel) || !frame.ReadSoftwareVersion(station, &version))
        return;
    document->m_driveVersion = version;
    // The writers take their values from this snapshot rather than from the document while the
    // groups go out.
    const WriteSnapshot values = CopyProjectSetValues(*document);

    ICommandProgress* progress = windows.progress;
    if (progress && !progress->IsVisible()) {
        progress->ShowPlaced(LoadString(IDS_WRITE_TITLE));
        progress->ShowTitle();
    }
    // Must be set before WriteGroups, which reads the flag to decide about group 02.
    if (otherModel)
        frame.m_bWriteSameModel = 0;
    if (progress) {
        progress->SetRange(0, int(document->m_groups.size()));
        progress->SetPosition(0);
    }

    // Created before the first group is sent and queried after the last. Nothing is handed to it
    // explicitly, so it has to exist for the whole of WriteGroups.
    const CWrittenParamsRecorder written;
    // No guard object resets this flag, so each way out below has to clear it; a new early return
    // must do the same.
    frame.m_bBusy = 1;
    if (!WriteGroups(frame, values, chosen, progress)) {
        frame.m_bBusy = 0;
        if (progress)
            progress->Hide();
        ShowLinkFailure(frame.m_lastError);
        return;
    }
    ClearWrittenMarks(*document, written);
    if (windows.repaintList)
        windows.repaintList();
    frame.m_bBusy = 0;
    if (progress && progress->IsVisible())
        progress->Hide();
    // The flag is still 0 here only if group 02 was skipped, which is when the user has to hear
    // about the motor parameters.
    if (!frame.m_bWriteSameModel && windows.showUnwrittenMotorParams)
        windows.showUnwrittenMotorParams();
    ShowMessage(LoadString(IDS_WRITE_SUCCESSFUL), MB_OK);
}
