#pragma once
// The typing filter of the frequency entries of the keypad and the control panel.
#include <QString>

class QLineEdit;

// After a change of the entry: an empty text passes; otherwise only digits and one point, not
// first, and a value up to maximum, a third decimal dropped. A refused text puts the last
// accepted one back. accepted holds the entry's text afterwards.
void FilterFrequencyEntry(QLineEdit* entry, QString& accepted, double maximum);
