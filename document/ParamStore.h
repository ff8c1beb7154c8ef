#pragma once
// The plain records of a project's parameter set. Values are display texts, never numbers.
#include <QString>
#include <vector>

struct ParamEntry {
    QString codeAndName;    // code, one separator character and name; the code alone for a placeholder
    QString defaultValue;   // factory value
    QString setValue;       // the project's value
    QString readValue;      // last value read from a drive
    QString extra;          // fourth field of the definition line, carried only
    int present = 0;        // 1 for a defined parameter, 0 for a placeholder
};

struct ParamGroup {
    QString name;
    std::vector<ParamEntry> entries;   // index = parameter number
};

struct MotorParam {
    QString code;   // five characters
    QString text;
};

struct InitRow {
    QString name;
    std::vector<QString> values;
};

// Limits of the data model: groups 00..13 and F (index 14), parameter numbers 0..99.
constexpr int kGroupCount = 15;
constexpr int kParamsPerGroup = 100;
constexpr int kSimpleGroup = 14;
