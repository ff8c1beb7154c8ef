/*
 * Start values until others are stored: 19200 baud, eight data bits, no parity, two stop bits,
 * station 1.
 */
#include "ProgramGlobals.h"

QString g_programDir;
int g_commPortIndex = 0;
QString g_commPortPath;
int g_baudIndex = 2;
int g_dataBitsIndex = 1;
int g_parityIndex = 2;
int g_stopBitsIndex = 1;
QString g_stationText = QStringLiteral("1");
