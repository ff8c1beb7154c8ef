/*
 * Holds the constant model and fault tables and answers look-ups by scanning them from the top for
 * an exact match. A miss is reported through the return value or by leaving the outputs untouched,
 * so a caller must preset whatever it reads afterwards. The order of the model rows is part of the
 * contract, because a row's position serves as a column number elsewhere.
 */
#include "DriveTables.h"

// A capacity with a P has the code 1000 plus its digits with 0 for the P: "2P5" is 1205, which
// keeps it apart from "205" with code 205. Do not reorder or insert rows without changing the
// model default table alike.
const ModelEntry g_modelTable[kModelCount] = {
    {1102, "K740-1P2-Hxx", "1P2"}, {1105, "K740-1P5-Hxx", "1P5"}, {101, "K740-101-Hxx", "101"},
    {1202, "K740-2P2-Hxx", "2P2"}, {1205, "K740-2P5-Hxx", "2P5"}, {1207, "K740-2P7-Hxx", "2P7"},
    {201, "K740-201-Hxx", "201"},  {202, "K740-202-Hxx", "202"},  {203, "K740-203-Hxx", "203"},
    {205, "K740-205-Hxx", "205"},  {208, "K740-208-Hxx", "208"},  {210, "K740-210-Hxx", "210"},
    {401, "K740-401-Hxx", "401"},  {402, "K740-402-Hxx", "402"},  {403, "K740-403-Hxx", "403"},
    {405, "K740-405-Hxx", "405"},  {408, "K740-408-Hxx", "408"},  {410, "K740-410-Hxx", "410"},
    {415, "K740-415-Hxx", "415"},
};

// The codes have gaps (5 and 7, for instance), so a code is not an index here. A new row needs
// kFaultCount raised too, or the array no longer compiles.
const FaultEntry g_faultTable[kFaultCount] = {
    {0, "-", ""},
    {1, "oH", "The inverter is overheated when stopped"},
    {2, "OC", "Over-current during stop"},
    {3, "LV", "Voltage too low when stopped"},
    {4, "oV", "Voltage too high when stopped"},
    {6, "b.b.", "External base block"},
    {8, "PdEr", "PID feedback loss"},
    {9, "EPr", "EEPROM problem"},
    {12, "oL2", "Inverter overload"},
    {13, "oL1", "Motor overload"},
    {14, "EFO", "Communication external fault"},
    {15, "E.S", "External rapid stop"},
    {16, "LoC", "Parameter locked"},
    {18, "oC-C", "Over-current at fixed speed"},
    {19, "oC-A", "Over-current at acceleration"},
    {20, "oC-d", "Over-current at deceleration"},
    {21, "oC-S", "Over-current at start"},
    {23, "LV-C", "Voltage too low during operation"},
    {24, "oV-C", "Excessive voltage during operation/deceleration"},
    {26, "StP0", "Zero speed at stop"},
    {27, "StP1", "Fail to start directly on power up"},
    {28, "StP2", "Keypad emergency stop operated"},
    {29, "Err1", "Keypad operation error"},
    {30, "Err2", "Parameter setting error"},
    {32, "Err5", "Modification of parameter is not available in communication"},
    {33, "Err6", "Communication failed"},
    {34, "Err7", "Parameter conflict"},
};

QString ModelNameFromCode(int code, QString& capacity)
{
    for (const ModelEntry& m : g_modelTable) {
        if (m.code == code) {
            capacity = QString::fromLatin1(m.capacity);
            return QString::fromLatin1(m.name);
        }
    }
    return QString();
}

void ModelCodeFromName(const QString& name, int* code, QString* capacity)
{
    for (const ModelEntry& m : g_modelTable) {
        if (name == QLatin1String(m.name)) {
            // Either output may be null when the caller needs just the other one.
            if (code)
                *code = m.code;
            if (capacity)
                *capacity = QString::fromLatin1(m.capacity);
            return;
        }
    }
}

QString FaultTextFromCode(int code, QString& shortText)
{
    // Code 0 has an empty description, so an empty result does not prove the code unknown; only
    // shortText, set to "-", tells the two apart.
    for (const FaultEntry& f : g_faultTable) {
        if (f.code == code) {
            shortText = QString::fromLatin1(f.shortText);
            return QString::fromLatin1(f.description);
        }
    }
    return QString();
}

int ModelTableIndex(int code)
{
    // Code 1205 gives 4. Test for -1 before using the result as an index.
    for (int i = 0; i < kModelCount; ++i) {
        if (g_modelTable[i].code == code)
            return i;
    }
    return -1;
}

int GetModelClass(int modelCode)
{
    // 1205 lies above the limit below and so needs its own test first; by the limit alone 203
    // gives 100 and 405 gives 400.
    if (modelCode == 1205)
        return 100;
    if (modelCode < 400)
        return 100;
    return 400;
}
