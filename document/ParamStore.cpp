/*
 * Loads a project's parameter and motor definitions from files and gives bounds-checked access to
 * the entries. Each load empties its old data before reading, so a failed read leaves nothing
 * stale behind.
 */
#include "ParamStore.h"

#include "BoundedFile.h"
#include "DefinitionFiles.h"

#include <algorithm>

void FillFlags(FlagTable& table, int value)
{
    for (auto& row : table)
        std::fill(std::begin(row), std::end(row), value);
}

CParamStore::CParamStore()
{
    // The flag tables are plain int arrays, which hold indeterminate values until filled.
    FillFlags(m_savedPresent, 0);
    FillFlags(m_defined, 0);
}

void CParamStore::LoadParamDefinitions(const QString& path)
{
    m_groups.clear();
    FillFlags(m_savedPresent, 0);
    FillFlags(m_defined, 0);
    QByteArray bytes;
    if (ReadBoundedFile(path, kMaxDefinitionFileBytes, &bytes) != BoundedRead::Ok)
        return;
    ParseParamDefinitions(bytes, m_groups, m_defined);
}

void CParamStore::LoadMotorParams(const QString& path)
{
    m_motorParams.clear();
    QByteArray bytes;
    if (ReadBoundedFile(path, kMaxDefinitionFileBytes, &bytes) != BoundedRead::Ok)
        return;
    m_motorParams = ParseMotorParams(bytes);
}

ParamEntry* CParamStore::Entry(int group, int number)
{
    // Shares the bounds checks of the const overload; the cast only restores the write access this
    // non-const object already grants.
    return const_cast<ParamEntry*>(static_cast<const CParamStore*>(this)->Entry(group, number));
}

const ParamEntry* CParamStore::Entry(int group, int number) const
{
    if (group < 0 || static_cast<size_t>(group) >= m_groups.size())
        return nullptr;
    const std::vector<ParamEntry>& entries = m_groups[static_cast<size_t>(group)].entries;
    if (number < 0 || static_cast<size_t>(number) >= entries.size())
        return nullptr;
    // The pointer goes into the vector, so reloading the definitions invalidates it.
    return &entries[static_cast<size_t>(number)];
}
