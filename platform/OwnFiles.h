#pragma once
// Reading and writing the program's small settings files: only regular files of the current
// user are read or replaced, reads are capped, and writes are atomic.
#include <QByteArray>
#include <QString>

// Opens path only when it is a regular file of the current user, without following a symlink at
// the last step, and reads at most maxBytes; false when it is missing or refused.
bool ReadOwnFile(const QString& path, qint64 maxBytes, QByteArray* bytes);

// Replaces the file at path with the bytes through a temporary file (mode 0600, named after the
// file with six more characters); false when an existing file there is a symlink or another
// user's file, or the write fails. Temporary files of the user that an earlier write left there
// (killed before it ended) are removed once they are kStaleTempSeconds old.
bool WriteOwnFile(const QString& path, const QByteArray& bytes);
constexpr int kStaleTempSeconds = 10;

// Makes the directory and every missing directory above it, each mode 0700 whatever the umask;
// directories that exist are left as they are. False when it is not a directory afterwards.
bool MakeOwnDirectories(const QString& dir);

// The user's configuration directory for the program's files, made (mode 0700) when missing;
// empty when there is none.
QString OwnConfigDirectory();
