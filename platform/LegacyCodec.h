#pragma once
// The single- or double-byte code page in which the program's data files (definition files,
// project files, CSV files) hold their texts. The resource set names it: windows-1252 for the
// English set, GBK for the Chinese one.
#include <QByteArray>
#include <QString>

// Conversion with the code page of the loaded resource set.
QByteArray ToLegacy(const QString& text);
QString FromLegacy(const QByteArray& bytes);
// True when the code page of the loaded resource set holds every character of the text.
bool LegacyHolds(const QString& text);

// Conversion with a named code page. A character the page cannot hold becomes '?', a byte
// sequence that is not valid in it becomes U+FFFD; nothing is dropped silently.
QByteArray ToLegacy(const QString& text, const QByteArray& codePage);
QString FromLegacy(const QByteArray& bytes, const QByteArray& codePage);
