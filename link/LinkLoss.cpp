/*
 * Tells a lost device from an ordinary failed request, so that callers such as RunInvRead can
 * report both through ShowLinkFailure.
 */
#include "LinkLoss.h"

#include "FrameState.h"
#include "InverterLink.h"
#include "LinkWatch.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"

bool TakeLinkLoss(CFrameState& frame)
{
    const CInverterLink* link = frame.Link();
    const QString device = link ? link->LostDevice() : QString();
    if (device.isEmpty())
        return false;
    frame.StopAutoRefresh();
    CloseLinkOffline(frame);
    // Shown last, so a watch tick during the box finds the frame offline and returns.
    ShowMessage(LoadString(IDS_DEVICE_GONE).replace(QLatin1String("%s"), device), MB_OK);
    return true;
}

void ShowLinkFailure(const QString& text)
{
    CFrameState* frame = FrameState();
    if (!frame || !TakeLinkLoss(*frame))
        ShowMessage(text, MB_OK);
}
