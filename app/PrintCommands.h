#pragma once
// File > Print, Print Direct, Print Preview and Print Title, carried out by the active project
// window's view. Start-up registers them once.
void RegisterPrintCommands();
