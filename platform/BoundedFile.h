#pragma once
// Reading a whole input file with a size cap. Anything that is not a regular file (a FIFO, a
// device, a directory) is refused before a byte is read, so it can neither block the program
// nor feed it without end; and at most the cap plus one byte is ever read.
#include <QByteArray>
#include <QString>

enum class BoundedRead { Ok, CannotOpen, NotRegular, TooLarge };

BoundedRead ReadBoundedFile(const QString& path, qint64 maxBytes, QByteArray* bytes);
