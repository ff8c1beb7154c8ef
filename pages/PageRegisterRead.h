#pragma once
// The one-register read that some pages make of a partner parameter before they write.
#include <QtGlobal>

// Reads one register of a station (function 0x03, 7 reply bytes). A link failure shows its text
// without a station prefix, an exception reply the drive's exception text; false after it.
// delayed: with the link's 10 ms pause before the transaction.
bool ReadPageRegister(quint16 reg, quint8 station, bool delayed, unsigned* value);
