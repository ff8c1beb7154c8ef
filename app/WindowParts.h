#pragma once
// The program's start-up: the one place that knows the frame, the parameter pages and the
// monitoring windows together.

// Registers the group dialog runner and the commands of the monitoring windows and the graph watch.
void RegisterWindowParts();
// Installs RegisterWindowParts as the registration the application runs when it starts.
void InstallWindowParts();
