#pragma once
// Texts of link results and of the drive's exception codes, from the string table.
#include "Serial.h"

#include <QString>

// "CRC parity error!" for 1, "TimeOut!" for 2, "Communication error!" for any other value.
QString LinkResultText(int result);

// 0x51 "Function Code Error ", 0x52 "Address Error ", 0x53 "Data Amount Error",
// 0x54 "DATA Over Range", any other code "Writing Mode Error ".
QString DriveExceptionText(quint8 code);

// "Station Num <station>" in the language of the resource set.
QString StationNumText(int station);

// OK-only box: "Station Num <station>", a line feed, and the exception text of the code.
void ShowDriveException(quint8 code, quint8 station);
