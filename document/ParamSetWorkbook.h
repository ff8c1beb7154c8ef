#pragma once
// The Excel workbook of a parameter set: one sheet per group, "Group0" to "Group13" and "Group14"
// for F. Row 1 names the columns Parameter_Descriptions, Factory_Setting and Current_Value; row 2
// holds their labels for people; from row 3 each defined parameter of the group in number order
// with its code and name, factory value and set value, all as texts.
#include "ParamSetImport.h"
#include "WorkbookReader.h"

#include <QString>
#include <vector>

class CParamStore;
class Workbook;

Workbook ParamSetWorkbook(const CParamStore& store);

struct WorkbookImportResult {
    bool ok = false;
    std::vector<ImportedValue> values;   // factory and set values, sheet by sheet
    QString error;                       // why the workbook is refused
};

// Reads every group's sheet of book against store before anything is applied. A sheet finds its
// columns by their names in its first row, passes over the row below and any row without text in
// those columns, and takes as many rows as the group has defined parameters; a row's parameter is
// the number in its description after the code's group part ("GG-" or "F"), which must name an
// entry of the group. The sheets may stand in any order and hold further rows and columns.
WorkbookImportResult ParseParamSetWorkbook(const Workbook& book, const CParamStore& store);

// The bounds of a parameter workbook, with room for what a spreadsheet program adds: sheets of a
// few hundred rows and a few columns, and only the group sheets read, each refused at its first
// row when that row lacks a column name.
WorkbookReadLimits ParamSetWorkbookLimits(const CParamStore& store);
