#pragma once
// The user's own temporary directory and the checks for files the program reads from such places.
#include <QString>

// $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp/k740-<uid> (made with mode 0700). A candidate that is
// a symlink, not a directory, owned by someone else or writable by others is passed over. Ends without a slash; empty
// when no safe directory can be had.
QString UserTempDir();

// True when path names a regular file (not a symlink) owned by the current user.
bool IsOwnRegularFile(const QString& path);
