#pragma once
// The monitoring commands of the INV menu: Status runs the status monitor, Control the control
// panel and KeyPad the keypad emulation, each modally for the first connected station.
void OnInvStatus();
void OnInvControl();
void OnInvKeyPad();

// Registers them as the handlers of their commands; start-up calls it once.
void RegisterMonitorCommands();
