#pragma once
// Export and import of the open project's parameter set, as the File menu's Export and Import
// carry them out: the file choosers and the messages go through their services, the formats are
// ParamSetCsv and ParamSetWorkbook. An import reads and checks the whole file first; a file that
// fails leaves the project exactly as it was, one that passes marks the project modified.
#include <QString>

class CM380Doc;

// Asks for a CSV file and writes model line, labels, date and time and every defined parameter's
// code and name with its set value. True when the file was written.
bool ExportCsv(const CM380Doc& document);
// Reads a parameter-set CSV file: the project takes the file's model, starts over from the
// definition files and the model default table, takes the file's set values and the base-
// frequency factory values. True when the project took the file.
bool ImportCsv(CM380Doc& document, const QString& path);

// Asks for a workbook file (*.xlsx) and writes the sheets Group0 to Group14. True when written.
bool ExportExcel(const CM380Doc& document);
// Reads the factory and set values of every group from a workbook. True when the project took them.
bool ImportExcel(CM380Doc& document, const QString& path);
