#pragma once
// The check of a resource set file before it is registered: the resource system trusts the
// offsets inside the file and reads wherever they point, so every node, name and data block must
// lie within the file, and every folder's children after the folder.
#include <QByteArray>

bool IsWellFormedResourceSet(const QByteArray& bytes);
