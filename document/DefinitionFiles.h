#pragma once
// Parsers of the definition files "PARAM.DAT" and "K740MOTORPARAM.DAT", from file bytes to
// records. The files are user-replaceable text in the legacy code page; nothing they hold makes
// a parser write outside the store's limits.
#include "ParamStore.h"

#include <QByteArray>
#include <vector>

// Largest definition file that is read; a larger one, or anything but a regular file, counts as
// missing.
constexpr qint64 kMaxDefinitionFileBytes = 4 * 1024 * 1024;

// Longest line, in bytes without its line end, that a definition file may hold.
constexpr int kMaxDefinitionLine = 65534;

// The lines of a text file: a line ends at a line feed, a carriage return right before it is
// dropped, and a last line without a line feed counts. Reading ends before the first line longer
// than kMaxDefinitionLine; *cutShort tells whether that happened.
std::vector<QByteArray> SplitDefinitionLines(const QByteArray& bytes, bool* cutShort = nullptr);

// Group and parameter number of a parameter line and the prefix of its placeholders ("03-", "F").
struct ParamCode {
    int group = 0;
    int number = 0;
    QString prefix;
};
ParamCode ParseParamCode(const QString& line);

// Splits a parameter line at its first "@", "$" and "*" into codeAndName, defaultValue,
// setValue and extra; a missing separator counts as standing before the first character.
ParamEntry SplitParamLine(const QString& line);

// "PARAM.DAT": fills groups and defined (which the caller has zeroed). Parameter lines whose code
// lies outside groups 0..14 or numbers 0..99, or that would put an entry past number 99, are
// skipped; groups beyond the fifteenth are dropped with their lines.
void ParseParamDefinitions(const QByteArray& bytes, std::vector<ParamGroup>& groups, FlagTable& defined);

// "K740MOTORPARAM.DAT": one entry per line, in file order.
std::vector<MotorParam> ParseMotorParams(const QByteArray& bytes);
