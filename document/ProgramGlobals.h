#pragma once
// Program-wide values that several subsystems share.
#include <QString>

// Directory of the program file, ending in '/'; the definition files are read from it.
extern QString g_programDir;

// The last connection settings (kept in the communication settings file).
extern int g_commPortIndex;     // position of the port in the dialog's list, the network entry as -1
extern QString g_commPortPath;  // the device path chosen on this system, empty when none
extern int g_baudIndex;         // 0 4800, 1 9600, 2 19200, 3 38400
extern int g_dataBitsIndex;     // 0 seven, 1 eight
extern int g_parityIndex;       // a ConnectParity: 0 even, 1 odd, 2 none
extern int g_stopBitsIndex;     // 0 one, 1 two
extern QString g_stationText;
