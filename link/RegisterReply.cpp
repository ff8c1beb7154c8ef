/*
 * Splits failures by their origin: an exception sent by the drive goes to ShowDriveException,
 * everything else to ShowLinkFailure.
 */
#include "RegisterReply.h"

#include "LinkLoss.h"
#include "LinkTexts.h"
#include "MessageService.h"

void ShowRegisterFailure(const RegisterReply& reply, quint8 station, bool stationHead)
{
    if (reply.result == ERR_OK && reply.exception) {
        ShowDriveException(reply.exceptionCode, station);
        return;
    }
    const QString text = LinkResultText(reply.result);
    ShowLinkFailure(stationHead ? StationNumText(station) + text : text);
}
