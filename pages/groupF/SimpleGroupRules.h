#pragma once
// What the code buttons of the simple group's pages read before a write: only the password
// state. They check the pressed row alone, never the running state or the software version.
#include "ParamPage.h"
#include "ParamStore.h"

inline CodeButtonRules SimpleGroupRules()
{
    CodeButtonRules rules;
    rules.validates = false;
    rules.readsRunning = false;
    rules.readsVersion = false;
    return rules;
}

// Register of parameter Fn.
constexpr quint16 SimpleRegister(int n)
{
    return quint16(0x0E00 + n);
}
