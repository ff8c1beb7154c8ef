#pragma once
// Factory values that depend on the drive model or the supply frequency: the model default table
// "IntialParam.DAT" and the fixed 50 Hz / 60 Hz values. Every write goes through the store's
// index check, so a short definition file or a short table leaves the parameters it lacks alone.
#include "ParamStore.h"

#include <QByteArray>
#include <vector>

// One line of the table: every colon names the row with the text collected since the previous
// separator, every comma ends a value (an empty one too), and a non-empty rest is the last value.
// The row's values are appended to; its name stays when the line has no colon. Returns 1.
int ParseInitRow(const QString& line, InitRow& row);

// The rows of the table, one per line, empty lines included, up to a line that is "END" after
// its leading white space. Reading also ends before a line longer than a definition file allows.
std::vector<InitRow> ParseInitTable(const QByteArray& bytes);

// Column A and column B of the model in the table; false for a model that has no columns.
bool ModelDefaultColumns(int modelCode, int* columnA, int* columnB);

// Copies the model's table values into the default column, and into the set column too when
// toSetValues. The 400 V models 408, 410 and 415 take only the voltage-dependent values (01-01,
// 02-04, 08-04, 11-14), from model 405. Any other model without columns, a missing row or a
// missing value keeps what the store holds.
void ApplyModelDefaults(CParamStore& store, const std::vector<InitRow>& table, int modelCode, bool toSetValues);

// The 50 Hz (flag 0) or 60 Hz (flag 1) factory values and the model's capacity text into the
// default column; with setValuesToo also into the set column and 02-06 as well. Any other flag
// changes nothing.
void ApplyBaseFrequencyDefaults(CParamStore& store, int modelCode, const QString& modelName, int baseFrequency,
                                bool setValuesToo);
