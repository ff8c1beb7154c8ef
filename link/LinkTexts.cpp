/*
 * Maps result and exception codes to string-table texts and builds the station messages from them.
 */
#include "LinkTexts.h"

#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"

QString LinkResultText(int result)
{
    switch (result) {
    case ERR_CRC: return LoadString(IDS_CRC_ERROR);
    case ERR_TIMEOUT: return LoadString(IDS_TIMEOUT);
    default: return LoadString(IDS_COMM_ERROR);
    }
}

QString DriveExceptionText(quint8 code)
{
    // The four string ids must stay consecutive and in code order: 0x53 takes IDS_EXCEPTION_FIRST
    // + 2.
    if (code >= 0x51 && code <= 0x54)
        return LoadString(IDS_EXCEPTION_FIRST + unsigned(code - 0x51));
    return LoadString(IDS_WRITING_MODE_ERROR);
}

QString StationNumText(int station)
{
    return LoadString(IDS_STATION_NUM).replace(QLatin1String("%d"), QString::number(station));
}

void ShowDriveException(quint8 code, quint8 station)
{
    // The station line comes first, then the reason.
    const QString head = StationNumText(station);
    ShowMessage(head + QLatin1Char('\n') + DriveExceptionText(code), MB_OK);
}
