#pragma once
// The built-in model and fault tables of the drive series.
#include <QString>

struct ModelEntry {
    int code;             // value of parameter 13-00
    const char* name;     // "K740-2P5-Hxx"
    const char* capacity; // "2P5", the factory value of 13-00 in a project
};

struct FaultEntry {
    int code;
    const char* shortText;    // as the drive's keypad shows it
    const char* description;
};

constexpr int kModelCount = 19;
constexpr int kFaultCount = 27;
extern const ModelEntry g_modelTable[kModelCount];
extern const FaultEntry g_faultTable[kFaultCount];

// Model name of a code; sets capacity when found, else returns empty and leaves capacity alone.
QString ModelNameFromCode(int code, QString& capacity);
// Code and capacity of an exact (case-sensitive) model name; unchanged when not found.
void ModelCodeFromName(const QString& name, int* code, QString* capacity);
// Description of a fault code; sets shortText when found, else returns empty and leaves it alone.
QString FaultTextFromCode(int code, QString& shortText);
// Position of the model code in the model table (its column in the model default table), or -1.
int ModelTableIndex(int code);

// 100 for 1205 and for every code below 400, 400 for every other code. Two models fit each other
// when their classes are equal.
int GetModelClass(int modelCode);
