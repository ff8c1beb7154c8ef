#pragma once
// INV > Parameter Password > Set and Clear. Every step writes a number to the password register
// 13-07 (function 0x06, sent after a 10 ms pause); the drive holds the state: a number written
// twice while it is unlocked becomes its password, its active password written once unlocks it.
// The dialogs are the window side's; a dialog that returns false was cancelled.
#include <QString>
#include <QtGlobal>
#include <functional>

class CFrameState;

struct PasswordDialogs {
    std::function<bool(int* station)> chooseStation;                       // Station Select
    std::function<bool(QString* password)> enterNewPassword;               // Password Set
    std::function<bool(QString* oldPassword, QString* newPassword)> changePassword;  // Change Password
    std::function<bool(QString* password)> enterPassword;                  // Password Input
};

// Lays out the 8-byte write of value to 13-07 for the station; returns its CRC.
quint16 BuildPasswordFrame(quint8 station, quint16 value, quint8* frame);

// Sets a password on an unlocked drive, or changes the password of a locked one (the old one
// unlocks it, the new one is written twice). Every failure ends the command after its message.
void RunPasswordSet(CFrameState& frame, const PasswordDialogs& dialogs);
// Unlocks a locked drive with the password entered, and tells when it stays locked.
void RunPasswordClear(CFrameState& frame, const PasswordDialogs& dialogs);
