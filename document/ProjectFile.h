#pragma once
// The project file ("*.kf7"): little-endian 32-bit integers, texts as a 32-bit byte count and the
// bytes in the legacy code page. Version, model code and name, the present flags and the set
// values of every group, four graph channels, then the optional base-frequency flag and, after it,
// the optional three print titles. Reading checks the whole file before anyone uses what it gives.
#include "Archive.h"

#include <QString>
#include <vector>

constexpr int kProjectFileVersion = 2;
// Longest texts the file holds, in bytes.
constexpr int kMaxProjectText = 99;
constexpr int kMaxGraphText = 49;

struct GraphChannel {
    int item = 0;      // display item index, 0 = no display
    QString name;
    QString max;       // "%.2f" texts
    QString min;
};

struct ProjectFileData {
    int modelCode = 0;
    QString modelName;
    std::vector<std::vector<int>> present;      // by group index, then entry index
    std::vector<std::vector<QString>> values;   // set values, placeholders included
    GraphChannel graph[4];                      // yellow, green, red, blue
    bool hasTail = true;                        // the base-frequency flag
    bool hasTitles = true;                      // the three print titles
    int baseFrequency = 0;
    QString printTitle;
    QString printName;
    QString printDepartment;
};

// Writes data in the file's layout with version 2 and the tail. False when a text or a count
// exceeds what a project file holds (the reader would refuse it); the writer is then unusable.
bool WriteProjectFile(const ProjectFileData& data, ArchiveWriter& out);

enum class ProjectReadResult {
    Ok,
    TooNew,       // version above 2
    Damaged,      // ends early, or a negative count or length, or one beyond the file
    OverLimits,   // more than 15 groups or 100 entries, or a text longer than the file holds
};

// Reads a whole project file into data. Stored texts end at their first zero byte.
ProjectReadResult ReadProjectFile(ArchiveReader& in, ProjectFileData* data);
