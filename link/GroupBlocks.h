#pragma once
// The register blocks of the parameter groups: which runs of consecutive registers a group read
// asks for, with the display form of each register, and which runs each group writer sends, with
// the conversion kind of each register. The register of parameter p of group g is g x 256 + p;
// the simple group F is group 14 (registers 0x0E00 + p).
#include "ValueForms.h"

#include <QString>
#include <array>
#include <vector>

struct ReadBlockLayout {
    int start;                       // parameter number of the first register
    std::vector<DisplayForm> forms;  // one per register, in register order
    int Count() const { return int(forms.size()); }
};

struct WriteBlockLayout {
    int start;
    std::vector<ConversionKind> kinds;
    int Count() const { return int(kinds.size()); }
};

// The group writers; groups 00 to 12 are their own number.
enum class GroupWriter { G00, G01, G02, G03, G04, G05, G06, G07, G08, G09, G10, G11, G12,
                         G13Part1, G13, GF };

constexpr int kSimpleGroupRegisterHigh = 0x0E;

// Read blocks of a group (0 to 13, 14 for F) in request order; empty for any other number.
const std::vector<ReadBlockLayout>& GroupReadBlocks(int group);

// Blocks of a writer in the order it sends them.
const std::vector<WriteBlockLayout>& GroupWriteBlocks(GroupWriter writer);

// Register high byte of a writer's blocks (13 for both group 13 writers, 0x0E for F).
int WriterGroup(GroupWriter writer);

// The value texts of one group for a writer, and the register values of one block write, both
// indexed by parameter number (Fnn at nn for the simple group).
constexpr int kGroupValueCount = 50;
using GroupValues = std::array<QString, kGroupValueCount>;
using RegisterValues = std::array<quint16, kGroupValueCount>;
