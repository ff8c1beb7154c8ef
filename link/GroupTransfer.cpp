/*
 * Holds the shared instance pointer, null at start, and the class's virtual destructor.
 */
#include "GroupTransfer.h"

CGroupTransfer* g_pGroupTransfer = nullptr;

CGroupTransfer::~CGroupTransfer() = default;
