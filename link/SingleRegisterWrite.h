#pragma once
// One transaction that writes one holding register (function 0x06): the 8-byte request and its
// 8-byte echo. Station 0 is a broadcast: no drive answers it, so the request is only sent out and
// the drives are given a moment to take it.
#include "RegisterReply.h"

// Without a link the result is ERR_COMM. delayed sends through SendCommandDelayed. A broadcast
// is always Ok().
RegisterReply WriteSingleRegister(CInverterLink* link, quint8 station, quint16 reg, quint16 value, bool delayed = false);
