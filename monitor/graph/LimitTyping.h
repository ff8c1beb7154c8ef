#pragma once
// The typing rules of the graph's settings dialogs, without their windows.
#include <QString>

// A curve's maximum or minimum as typed: only digits and ".", at most 65535, at most two
// decimals. Returns what the edit holds after typing changed accepted into typed: accepted
// itself when typed breaks the first two rules, typed less its last character when it has more
// than two characters after its first ".".
QString LimitTextAfterTyping(const QString& accepted, const QString& typed);

// A whole number as the interval edits take it: an optional sign and decimal digits, nothing
// else, within long. False for anything else, the empty text included.
bool ParseWholeNumber(const QString& text, long* value);
