#pragma once
// INV > Compare, carried out by the active project window's view. Start-up registers it once.
void RegisterCompareCommand();
