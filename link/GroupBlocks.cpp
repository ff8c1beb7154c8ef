/*
 * Describes the registers of each parameter group as runs of consecutive numbers, kept in one
 * table for reading and one for writing. Read and Write turn a start number and a string of
 * letters into a block, so the length of the string is also the register count of the request. The
 * tables are built at first use and then handed out by constant reference, which lets callers keep
 * a reference to a block.
 */
#include "GroupBlocks.h"

#include <array>

namespace {

// One letter per register: d "%d", 1/2/3 one/two/three decimals, b binary, o octal, - dashes,
// m model name, 5 "%05d", 4 "%04d".
ReadBlockLayout Read(int start, const char* letters)
{
    ReadBlockLayout block{start, {}};
    for (const char* c = letters; *c; ++c) {
        // A letter without a case adds no form, which would shorten the block and shift the forms
        // after it by one register.
        switch (*c) {
        case 'd': block.forms.push_back(DisplayForm::Integer); break;
        case '1': block.forms.push_back(DisplayForm::Tenths); break;
        case '2': block.forms.push_back(DisplayForm::Hundredths); break;
        case '3': block.forms.push_back(DisplayForm::Thousandths); break;
        case 'b': block.forms.push_back(DisplayForm::Binary); break;
        case 'o': block.forms.push_back(DisplayForm::Octal); break;
        case '-': block.forms.push_back(DisplayForm::Dashes); break;
        case 'm': block.forms.push_back(DisplayForm::ModelName); break;
        case '5': block.forms.push_back(DisplayForm::Zero5); break;
        case '4': block.forms.push_back(DisplayForm::Zero4); break;
        }
    }
    return block;
}

// One letter per register: i integer, t tenths, h hundredths, e hundredths with the early
// allowance, b binary digits, o octal digits.
WriteBlockLayout Write(int start, const char* letters)
{
    // The position of a letter gives its parameter: Write(6, "hiib") covers 6 to 9, with 6 as
    // hundredths and 9 as binary digits.
    WriteBlockLayout block{start, {}};
    for (const char* c = letters; *c; ++c) {
        switch (*c) {
        case 'i': block.kinds.push_back(ConversionKind::Integer); break;
        case 't': block.kinds.push_back(ConversionKind::Tenths); break;
        case 'h': block.kinds.push_back(ConversionKind::Hundredths); break;
        case 'e': block.kinds.push_back(ConversionKind::HundredthsEarly); break;
        case 'b': block.kinds.push_back(ConversionKind::BinaryDigits); break;
        case 'o': block.kinds.push_back(ConversionKind::OctalDigits); break;
        }
    }
    return block;
}

// The row is the group number, with F in row 14. A group is split where numbers are left out:
// group 03 asks for 0 to 3, 6 to 9, 11 and 13 to 21.
const std::array<std::vector<ReadBlockLayout>, 15>& ReadTable()
{
    static const std::array<std::vector<ReadBlockLayout>, 15> table = {{
        {Read(0, "dddddddd2dd2221111211")},
        {Read(0, "d121212121121dd11d2")},
        {Read(0, "111d111"), Read(15, "d")},
        {Read(0, "dddd"), Read(6, "2ddb"), Read(11, "d"), Read(13, "221122d11")},
        {Read(0, "dddddd"), Read(11, "ddddd")},
        {Read(0, "d22222222"), Read(17, "1111111111111111")},
        {Read(0, "d2222222"), Read(16, "11111111"), Read(32, "dddddddd")},
        {Read(0, "d1ddd12d1dd1d")},
        {Read(0, "bddd1bddddd2d111111d")},
        {Read(0, "dddddd1dddd")},
        {Read(0, "dd1d2212dd1dd1ddd2121dd")},
        {Read(0, "dddd11112222"), Read(13, "d12dd"), Read(21, "d")},
        {Read(0, "odddd-1d")},
        {Read(0, "m3ddddd54")},
        {Read(1, "dddd2211d11dddd"), Read(16, "222d1dd2d1dbdd3d4d")},
    }};
    return table;
}

// The row is the GroupWriter value, not the group: rows 13 and 14 both belong to group 13 and F is
// row 15. A new writer needs its row at the same place as its enumerator.
const std::array<std::vector<WriteBlockLayout>, 16>& WriteTable()
{
    // The split into blocks matters to the writers that send by index. In group 01 each of 01-04
    // to 01-09 has its own block, at index number - 2, because each is checked against the drive
    // before it is sent. Group 00 leaves out 00-08, which is read but not written.
    static const std::array<std::vector<WriteBlockLayout>, 16> table = {{
        {Write(0, "iiiiiiii"), Write(9, "iihhhtttthtt")},
        {Write(0, "it"), Write(2, "ht"), Write(4, "h"), Write(5, "t"), Write(6, "h"), Write(7, "t"),
         Write(8, "h"), Write(9, "t"), Write(10, "thtiittih")},
        {Write(0, "t"), Write(1, "ttittt"), Write(15, "i")},
        {Write(0, "iiii"), Write(6, "hiib"), Write(11, "i"), Write(13, "hhtthhitt")},
        {Write(0, "iiiiii"), Write(11, "iiiii")},
        {Write(0, "ieeeeeeee"), Write(17, "tttttttttttttttt")},
        {Write(0, "ihhhhhhh"), Write(16, "tttttttt"), Write(32, "iiiiiiii")},
        {Write(0, "itiiithitiiti")},
        {Write(0, "biiitbiiii"), Write(10, "ihitttttti")},
        {Write(6, "tiii")},
        {Write(0, "iitihhthiitiitiiihthtii")},
        {Write(0, "iiiitttthhhh"), Write(13, "ithii"), Write(21, "i")},
        {Write(0, "oiiii")},
        {Write(5, "ii")},
        {Write(3, "iiii"), Write(8, "i")},
        {Write(1, "iiiihhttittiiii"), Write(16, "hhhitiihitibii"), Write(32, "ii")},
    }};
    return table;
}

} // namespace

const std::vector<ReadBlockLayout>& GroupReadBlocks(int group)
{
    // Static, so the reference returned for an unknown group stays valid.
    static const std::vector<ReadBlockLayout> none;
    return group >= 0 && group < int(ReadTable().size()) ? ReadTable()[size_t(group)] : none;
}

const std::vector<WriteBlockLayout>& GroupWriteBlocks(GroupWriter writer)
{
    return WriteTable()[size_t(writer)];
}

// G13 has the value 14, which as a register high byte would address group F, so the writers after
// G12 need their own cases.
int WriterGroup(GroupWriter writer)
{
    switch (writer) {
    case GroupWriter::G13Part1:
    case GroupWriter::G13:
        return 13;
    case GroupWriter::GF:
        return kSimpleGroupRegisterHigh;
    default:
        return int(writer);
    }
}
