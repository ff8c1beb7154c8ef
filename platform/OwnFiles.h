#pragma once
// Reading and writing the program's small settings files: only regular files of the current
// user are read or replaced, reads are capped, and writes are atomic.
#include <QByteArray>
#include <QString>

// Opens path only when it is a regular file of the current user, without following a symlink at
// the last step, and reads at most maxBytes; false when it is missing or refused.
bool ReadOwnFile(const QString& path, qint64 maxBytes, QByteArray* bytes);

// Replaces the file at path with the bytes through a temporary file (mode 0600); false when an
// existing file there is a symlink or another user's file, or the write fails.
bool WriteOwnFile(const QString& path, const QByteArray& bytes);

// The user's configuration directory for the program's files, made (mode 0700) when missing;
// empty when there is none.
QString OwnConfigDirectory();
