#pragma once
// How a register value of a parameter group is shown in a project, and how a value text of the
// project is turned back into a register value for a write.
#include <QString>
#include <QtGlobal>

// Display forms of a read value; the register is always taken as unsigned.
enum class DisplayForm {
    Integer,      // "%d"
    Tenths,       // "%.1f" of v x 0.1
    Hundredths,   // "%.2f" of v x 0.01
    Thousandths,  // "%.3f" of v x 0.001
    Binary,       // five digits, bits 4 down to 0
    Octal,        // five octal digits, bits 14 down to 0
    Dashes,       // "-----" whatever the value
    ModelName,    // model name of the code, empty for an unknown code
    Zero5,        // "%05d"
    Zero4         // "%04d"
};

// Conversion kinds of a value text to a register value.
enum class ConversionKind {
    Integer,          // leading decimal integer
    Tenths,           // number x 10, cut toward zero
    Hundredths,       // number x 100 + 0.0001, cut toward zero
    HundredthsEarly,  // (number + 0.0001) x 100, cut toward zero
    BinaryDigits,     // leading base-2 digits
    OctalDigits       // leading base-8 digits
};

QString FormatRegister(DisplayForm form, quint16 value);

// The low 16 bits of the text's value in that kind (C-locale rules; no number gives 0, a negative
// result is its two's complement).
quint16 ToRegister(ConversionKind kind, const QString& text);

// The decimal number the text starts with (blanks, sign, digits, fraction, exponent), as C's atof
// reads it whatever the locale; 0 when it starts with none.
double LeadingDecimal(const QByteArray& text);
