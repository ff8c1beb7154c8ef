#pragma once
// The parameter reset codes of 13-08 and F32: a list position stands for a four-digit code text,
// which the drive takes as its decimal number. Position 0 is "0000", no operation.
#include <QString>

constexpr int kResetCodeCount = 7;

// The position of a code text compared byte for byte; any other text is position 0.
int ResetCodePosition(const QString& text);
// The code text of a position; "0000" for position 0 and for any position out of range.
QString ResetCodeText(int position);
