#pragma once
// The model list file "K740.SPE": the models a new project can be made for, each with its
// description. A model line starts with the prefix "TYPE:"; the model name is the rest of the
// line without its last character. The lines after it, up to the next model line, describe it.
#include "StringIds.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct ModelList {
    std::vector<QString> models;         // in file order
    std::vector<QString> descriptions;   // one per model: its lines, each followed by "\r\n"
};

// Lines are trimmed at both ends; lines shorter than five characters and lines before the first
// model line are dropped. The prefix is compared case-sensitively.
ModelList ParseModelList(const QByteArray& bytes, const QString& prefix);
// The file's bytes in the legacy code page, with the prefix of string IDS_TYPE; empty when the
// file cannot be read.
ModelList LoadModelList(const QString& path);
