#pragma once
// The drive commands of the INV menu that move parameters or settings: Read, Write, the
// parameter password's Set and Clear, and Change Communication Parameters. Each runs its command
// logic with the program's dialogs, progress window and parameter list.
void OnInvRead();
void OnInvWrite();
void OnPasswordSet();
void OnPasswordClear();
void OnChangeCommParams();

// Registers the five as the handlers of their commands; start-up calls it once.
void RegisterInvCommands();
