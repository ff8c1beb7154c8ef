#pragma once
// The compare of two value columns of a project: every defined parameter whose two texts differ,
// compared byte for byte as texts, grouped by parameter group; and its text report.
#include "ParamStore.h"

#include <QByteArray>
#include <QString>
#include <vector>

// 0 factory against set value, 1 factory against read value, 2 set against read value.
enum CompareMode { kCompareDefaultSet = 0, kCompareDefaultRead = 1, kCompareSetRead = 2 };

// One row of the compare list: the code, the name after it and the two compared texts.
struct CompareRow {
    QString code;
    QString name;
    QString first;
    QString second;
};

struct CompareResult {
    // One record per group with a difference, each holding its differing entries with only the
    // two compared value fields filled.
    std::vector<ParamGroup> groups;
    std::vector<CompareRow> rows;
};

CompareResult CompareColumns(const CParamStore& store, int mode);

// The two compared texts of an entry in a mode.
QString CompareFirstValue(const ParamEntry& entry, int mode);
QString CompareSecondValue(const ParamEntry& entry, int mode);

// The report: per group its name and CR LF, then per difference code and name, tab, first value,
// tab, second value, CR LF; in the project's code page, nothing else.
QByteArray CompareReportBytes(const std::vector<ParamGroup>& groups, int mode);
// Writes the report whole or not at all; false with the reason in errorText.
bool WriteCompareReport(const QString& path, const std::vector<ParamGroup>& groups, int mode, QString* errorText);
