#pragma once
// What an import takes from a file for one parameter, checked before the project is touched.
#include <QString>

struct ImportedValue {
    int group = 0;
    int number = 0;
    QString defaultValue;   // used by the workbook import only
    QString setValue;
};
