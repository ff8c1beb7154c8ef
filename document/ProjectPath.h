#pragma once
// Project paths that come from outside a file chooser (the command line, a drop, the start-up
// hand-off file) are made absolute before they are opened, so that the project path, the status
// pane and the recent lists never hold a path relative to wherever the program was started.
#include <QString>

// The absolute, cleaned form of path against the current directory; empty stays empty.
QString AbsoluteProjectPath(const QString& path);
