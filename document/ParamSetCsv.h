#pragma once
// The CSV file of a parameter set, as CCsvFile lines: "Model:" and the model name; the column
// labels; the date and time of the export; then code-and-name and set value of every defined
// parameter, groups 00 to 13 and then F, each group by parameter number.
#include "ParamSetImport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

class CParamStore;

QList<QByteArray> ParamSetCsvLines(const CParamStore& store, const QString& modelName, const QDateTime& when);

struct CsvImportResult {
    bool ok = false;
    QString modelLine;                  // the first line's text, for the project model
    std::vector<ImportedValue> values;  // set values, in the order of the file
    int errorLine = -1;                 // the failing line, counted from 0
    QString errorText;                  // its text as it then stands
};

// The model name of the first line: what follows its first colon, or the whole line without one.
QString CsvModelName(const QString& modelLine);

// Checks every line of a parameter-set file against store (the groups that the definition file
// gives) and returns what the import applies, or the first failing line. From the fourth line on
// each line is matched to the next defined parameter by the first five characters of its code
// and name; lines 2 and 3 are not read. A line ending in a comma carries an empty value; a line
// of 10-00 that splits into more than two fields has its first comma read as a blank. A line
// beyond the last defined parameter, or a value longer than a project file holds, fails; so does
// a first line whose model name is longer than that (line 0).
CsvImportResult ParseParamSetCsv(const QList<QByteArray>& lines, const CParamStore& store);

// "Line %d(%s) of the import ffile is error." for the failing line.
QString CsvLineErrorText(const CsvImportResult& result);
