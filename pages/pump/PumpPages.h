#pragma once
// The five pump-control pages that the group dialog holds for its lifetime. It never creates
// their windows: no group it opens names them, so none of them loads, ticks, commits or writes.
#include "Page1400.h"
#include "Page1410.h"
#include "Page1420.h"
#include "Page1431.h"
#include "Page1475.h"

struct PumpPages {
    CPage1400 m_page1400;
    CPage1410 m_page1410;
    CPage1420 m_page1420;
    CPage1431 m_page1431;
    CPage1475 m_page1475;
};
