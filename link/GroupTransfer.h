#pragma once
// The one object through which whole parameter groups are read from and written to a station.
// The main frame makes it when it is made and deletes it when it goes.
class CGroupTransfer {
public:
    virtual ~CGroupTransfer();
};

// The instance; null while there is no main frame.
extern CGroupTransfer* g_pGroupTransfer;
