#pragma once
// One road for every message box of the program. The window side installs a handler that shows a
// real box; tests install a recorder. Buttons, icons and answers are small fixed numbers
// (MB_OK, IDYES, ...), so that a script of answers reads the same in every test.
#include <QString>
#include <functional>

enum MessageButtons { MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4 };
enum MessageIcon {
    MB_ICONNONE = 0x00,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40
};
enum MessageAnswer { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

using MessageHandler = std::function<int(const QString& text, int buttons, int icon)>;

// Shows text and returns the answer. Without a handler (a program without windows) the text goes
// to standard error and the answer is the cautious one: OK, Cancel, or No.
int ShowMessage(const QString& text, int buttons = MB_OK, int icon = MB_ICONNONE);

// Installs a handler and returns the one it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);
