// Reading every group of the Read station into the current document, with the progress window.
#include "FrameState.h"
#include "StringIds.h"

#include "GroupTransfer.h"
#include "ParamStore.h"
#include "ResourceSet.h"
#include "TransferProgress.h"

#include <atomic>

namespace {
// Not owned here, and null when there is no progress window. The atomic covers the pointer alone,
// not the calls made through it or the life of the object.
std::atomic<ITransferProgress*> g_transferProgress{nullptr};

QString GroupStepPrefix(int group)
{
    // Group 3 gives "03-XX --"; the station text is appended directly after it.
    return group == kSimpleGroup ? QStringLiteral("Fxx --") : QString::asprintf("%02d-XX --", group);
}
} // namespace

ITransferProgress* TransferProgress()
{
    return g_transferProgress.load();
}

void SetTransferProgress(ITransferProgress* progress)
{
    g_transferProgress.store(progress);
}

// Reads the groups in ascending order and stops at the first failure. Nothing read before it is
// undone here, so a caller that needs the old project back must have kept it.
bool CFrameState::ReadAllGroups()
{
    // Fetched once, so the whole run reports to the same object, which must outlive the run.
    ITransferProgress* progress = TransferProgress();
    if (progress) {
        progress->SetRange(0, kGroupCount);
        progress->SetPosition(0);
    }
    const QString stationPart = LoadString(IDS_STATION_NUM_LABEL) + QString::asprintf("%d", m_readStation);
    for (int group = 0; group < kGroupCount; ++group) {
        if (progress) {
            progress->SetStepLabel(GroupStepPrefix(group) + stationPart);
            // The title is shown only after the first step label has been set.
            if (group == 0)
                progress->ShowTitle();
        }
        // Only a failure hides the window; after success it is left as it is, at position
        // kGroupCount.
        if (!g_pGroupTransfer->ReadGroupIntoCurrentDoc(group, m_readStation)) {
            if (progress)
                progress->Hide();
            return false;
        }
        if (progress)
            progress->SetPosition(group + 1);
    }
    return true;
}
