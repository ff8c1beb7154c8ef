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

using FlagTable = int[kGroupCount][kParamsPerGroup];

// What the definition files give a project: the groups with their entries, the defined-parameter
// table, the motor-parameter list, and the present flags of a project file being loaded. A load
// builds a fresh store and swaps it in whole, so the store is a plain copyable value.
class CParamStore {
public:
    CParamStore();

    // Rebuilds m_groups and m_defined from "PARAM.DAT" and zeroes m_savedPresent. A file that
    // cannot be opened leaves the store without groups.
    void LoadParamDefinitions(const QString& path);
    // Rebuilds m_motorParams from "K740MOTORPARAM.DAT"; empty when the file cannot be opened.
    void LoadMotorParams(const QString& path);

    // The entry of that group index and parameter number, or null when the store has none there.
    ParamEntry* Entry(int group, int number);
    const ParamEntry* Entry(int group, int number) const;

    FlagTable m_savedPresent;
    std::vector<MotorParam> m_motorParams;
    FlagTable m_defined;
    std::vector<ParamGroup> m_groups;
};

// Sets every element of a flag table to value.
void FillFlags(FlagTable& table, int value);
