#pragma once
// One transaction that reads one holding register: the 8-byte request, a 7-byte reply.
#include "InverterLink.h"

struct SingleRegisterRead {
    ErrType result = ERR_COMM;  // the link result
    bool exception = false;     // a reply with another function byte
    quint8 exceptionCode = 0;   // its third byte
    quint16 value = 0;          // byte 3 x 256 + byte 4 of a good reply

    bool Ok() const { return result == ERR_OK && !exception; }
};

// Without a link the result is ERR_COMM. delayed sends through SendCommandDelayed.
SingleRegisterRead ReadSingleRegister(CInverterLink* link, quint8 station, quint16 reg, bool delayed = false);
