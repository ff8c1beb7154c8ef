#pragma once
// The monitoring commands of the INV menu: Status runs the status monitor and Control the control
// panel, each modally for the first connected station.
void OnInvStatus();
void OnInvControl();

// Registers them as the handlers of their commands; start-up calls it once.
void RegisterMonitorCommands();
