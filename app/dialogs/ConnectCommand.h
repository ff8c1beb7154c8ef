#pragma once
// INV > Connect: the connection dialog, run modally. Its work is all in the dialog.
void OnConnect();
// Registers OnConnect as the handler of the Connect command; start-up calls it once.
void RegisterConnectCommand();
