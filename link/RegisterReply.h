#pragma once
// How a station answered a one-register request, and the message a page shows when it did not.
#include "InverterLink.h"

struct RegisterReply {
    ErrType result = ERR_COMM;  // the link result
    bool exception = false;     // a reply with another function byte
    quint8 exceptionCode = 0;   // its third byte

    bool Ok() const { return result == ERR_OK && !exception; }
};

// The OK-only message of a reply that is not Ok(): an exception as ShowDriveException shows it; a
// link failure its result's text, after "Station Num <station>" when stationHead, or the one
// message of a link whose device went away (the frame then goes offline).
void ShowRegisterFailure(const RegisterReply& reply, quint8 station, bool stationHead);
