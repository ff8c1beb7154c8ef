/*
 * Checks how 16-bit register values become display text and how text becomes register values
 * again. Two tables pin single cases of FormatRegister and ToRegister, edge values included. Two
 * further tests run over whole value ranges: one sends each value through both functions and
 * expects it back, the other compares the decimal forms with plain integer arithmetic. The tests
 * share no state and need no drive or simulated line.
 */
#include "ValueForms.h"

#include <gtest/gtest.h>

namespace {

struct FormCase {
    DisplayForm form;
    quint16 value;
    const char* text;
};

TEST(FormatRegister, Table)
{
    // The 0xFFFF rows pin the upper end of a form. Binary shows the low five bits only, so 0x0025
    // (100101) gives "00101", and Octal the low fifteen, so 0x8000 gives "00000". Zero4 and Zero5
    // pad but never cut: 65535 keeps its five digits under Zero4. A model number without a name
    // gives an empty text.
    const FormCase cases[] = {
        {DisplayForm::Integer, 0, "0"},
        {DisplayForm::Integer, 0xFFFF, "65535"},
        {DisplayForm::Tenths, 505, "50.5"},
        {DisplayForm::Tenths, 5, "0.5"},
        {DisplayForm::Tenths, 0xFFFF, "6553.5"},
        {DisplayForm::Hundredths, 1500, "15.00"},
        {DisplayForm::Hundredths, 5, "0.05"},
        {DisplayForm::Hundredths, 0xFFFF, "655.35"},
        {DisplayForm::Thousandths, 1234, "1.234"},
        {DisplayForm::Thousandths, 5, "0.005"},
        {DisplayForm::Thousandths, 0xFFFF, "65.535"},
        {DisplayForm::Binary, 6, "00110"},
        {DisplayForm::Binary, 0x0013, "10011"},
        {DisplayForm::Binary, 0x0025, "00101"},
        {DisplayForm::Binary, 0xFFFF, "11111"},
        {DisplayForm::Octal, 83, "00123"},
        {DisplayForm::Octal, 0x8000, "00000"},
        {DisplayForm::Octal, 0x029C, "01234"},
        {DisplayForm::Octal, 0xFFFF, "77777"},
        {DisplayForm::Dashes, 0, "-----"},
        {DisplayForm::Dashes, 0xFFFF, "-----"},
        {DisplayForm::ModelName, 1205, "K740-2P5-Hxx"},
        {DisplayForm::ModelName, 415, "K740-415-Hxx"},
        {DisplayForm::ModelName, 1206, ""},
        {DisplayForm::ModelName, 0xFFFF, ""},
        {DisplayForm::Zero5, 2, "00002"},
        {DisplayForm::Zero5, 0xFFFF, "65535"},
        {DisplayForm::Zero4, 150, "0150"},
        {DisplayForm::Zero4, 0, "0000"},
        {DisplayForm::Zero4, 0xFFFF, "65535"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists each bad row; form and value
    // are printed because the rows share one source line.
    for (const FormCase& c : cases)
        EXPECT_EQ(FormatRegister(c.form, c.value), QString::fromLatin1(c.text))
            << "form " << int(c.form) << " value " << c.value;
}

struct KindCase {
    ConversionKind kind;
    const char* text;
    quint16 value;
};

TEST(ToRegister, Table)
{
    // Integer reads leading digits and keeps the low 16 bits: 70000 - 65536 = 4464, and 2^64 + 1
    // gives 1. The decimal kinds cut instead of rounding, so "25.55" gives 255, yet "0.29" must
    // give 29 although 0.29 * 100 in double lies just below 29. "0.12995" separates the two
    // hundredths kinds: 12 against 13. Digit kinds stop at the first foreign character: binary
    // "1012" reads 101, which is 5, and octal "128" reads 12, which is 10.
    const KindCase cases[] = {
        {ConversionKind::Integer, "", 0},
        {ConversionKind::Integer, "abc", 0},
        {ConversionKind::Integer, "12abc", 12},
        {ConversionKind::Integer, "  +42", 42},
        {ConversionKind::Integer, "7.0", 7},
        {ConversionKind::Integer, "07", 7},
        {ConversionKind::Integer, "-1", 0xFFFF},
        {ConversionKind::Integer, "70000", 4464},
        {ConversionKind::Integer, "1150", 0x047E},
        {ConversionKind::Integer, "0000", 0},
        {ConversionKind::Integer, "1360", 0x0550},
        {ConversionKind::Integer, "18446744073709551617", 1},
        {ConversionKind::Tenths, "", 0},
        {ConversionKind::Tenths, "abc", 0},
        {ConversionKind::Tenths, "25.5", 255},
        {ConversionKind::Tenths, "25.55", 255},
        {ConversionKind::Tenths, "230.5", 2305},
        {ConversionKind::Tenths, ".5", 5},
        {ConversionKind::Tenths, "5.", 50},
        {ConversionKind::Tenths, "1e1", 100},
        {ConversionKind::Tenths, "1e", 10},
        {ConversionKind::Tenths, "-0.1", 0xFFFF},
        {ConversionKind::Tenths, "-0.05", 0},
        {ConversionKind::Tenths, "1e400", 0},
        {ConversionKind::Hundredths, "", 0},
        {ConversionKind::Hundredths, "0.29", 29},
        {ConversionKind::Hundredths, "1.15", 115},
        {ConversionKind::Hundredths, "2.01", 201},
        {ConversionKind::Hundredths, "0.125", 12},
        {ConversionKind::Hundredths, "0.12995", 12},
        {ConversionKind::Hundredths, "655.35", 0xFFFF},
        {ConversionKind::Hundredths, "655.36", 0},
        {ConversionKind::HundredthsEarly, "0.29", 29},
        {ConversionKind::HundredthsEarly, "0.12995", 13},
        {ConversionKind::HundredthsEarly, "", 0},
        {ConversionKind::BinaryDigits, "10110", 22},
        {ConversionKind::BinaryDigits, "10011", 19},
        {ConversionKind::BinaryDigits, "00101", 5},
        {ConversionKind::BinaryDigits, "1012", 5},
        {ConversionKind::BinaryDigits, "0b11", 0},
        {ConversionKind::BinaryDigits, "", 0},
        {ConversionKind::OctalDigits, "17", 15},
        {ConversionKind::OctalDigits, "01234", 0x029C},
        {ConversionKind::OctalDigits, "77777", 32767},
        {ConversionKind::OctalDigits, "128", 10},
        {ConversionKind::OctalDigits, "", 0},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(ToRegister(c.kind, QString::fromLatin1(c.text)), c.value)
            << "kind " << int(c.kind) << " text \"" << c.text << '"';
}

// Every value a read shows converts back to itself by the kind that undoes its form, so a project
// read from a drive and written back changes nothing in the drive.
TEST(ToRegister, UndoesEveryReadForm)
{
    // Hundredths appears twice because both of its conversion kinds must undo the same display
    // form.
    const std::pair<DisplayForm, ConversionKind> pairs[] = {
        {DisplayForm::Integer, ConversionKind::Integer},
        {DisplayForm::Tenths, ConversionKind::Tenths},
        {DisplayForm::Hundredths, ConversionKind::Hundredths},
        {DisplayForm::Hundredths, ConversionKind::HundredthsEarly},
        {DisplayForm::Zero4, ConversionKind::Integer},
        {DisplayForm::Zero5, ConversionKind::Integer},
    };
    for (const auto& [form, kind] : pairs) {
        // The counter is an int: a quint16 would wrap from 0xFFFF to 0 and the loop would never
        // end.
        for (int v = 0; v <= 0xFFFF; ++v) {
            const QString text = FormatRegister(form, quint16(v));
            // ASSERT leaves the test at the first mismatch, which avoids thousands of repeated
            // failures.
            ASSERT_EQ(ToRegister(kind, text), v) << "form " << int(form) << " text " << text.toStdString();
        }
    }
    // Five digits hold only 0 to 31; 32 would show as "00000" and come back as 0.
    for (int v = 0; v < 32; ++v)
        ASSERT_EQ(ToRegister(ConversionKind::BinaryDigits, FormatRegister(DisplayForm::Binary, quint16(v))), v);
    // Octal text holds fifteen bits, so the round trip ends at 0x7FFF.
    for (int v = 0; v < 0x8000; ++v)
        ASSERT_EQ(ToRegister(ConversionKind::OctalDigits, FormatRegister(DisplayForm::Octal, quint16(v))), v);
}

// The decimal forms print exactly v / 10, v / 100 and v / 1000, never a rounding neighbour.
TEST(FormatRegister, DecimalsAreExact)
{
    // The expected text comes from integer quotient and remainder, so no floating-point rounding
    // can enter it. The padded remainder keeps inner zeros: 1005 in thousandths is 1 and 005,
    // "1.005".
    for (int v = 0; v <= 0xFFFF; ++v) {
        ASSERT_EQ(FormatRegister(DisplayForm::Tenths, quint16(v)), QString::asprintf("%d.%d", v / 10, v % 10));
        ASSERT_EQ(FormatRegister(DisplayForm::Hundredths, quint16(v)), QString::asprintf("%d.%02d", v / 100, v % 100));
        ASSERT_EQ(FormatRegister(DisplayForm::Thousandths, quint16(v)), QString::asprintf("%d.%03d", v / 1000, v % 1000));
    }
}

} // namespace
