#pragma once
// One transaction that reads one holding register: the 8-byte request, a 7-byte reply.
#include "RegisterReply.h"

struct SingleRegisterRead : RegisterReply {
    quint16 value = 0;  // byte 3 x 256 + byte 4 of a good reply
};

// Without a link the result is ERR_COMM. delayed sends through SendCommandDelayed.
SingleRegisterRead ReadSingleRegister(CInverterLink* link, quint8 station, quint16 reg, bool delayed = false);
