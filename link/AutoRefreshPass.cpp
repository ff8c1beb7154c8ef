#include "AutoRefreshPass.h"

#include "GroupBlocks.h"
#include "GroupTransfer.h"

#include <utility>

namespace {
constexpr int kPassOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, kSimpleGroup};

// The read values of the group's blocks, from one store into another of the same shape. Only the
// registers the readers ask for: a record outside the blocks keeps what the project holds.
void CopyReadValues(const std::vector<ParamGroup>& from, std::vector<ParamGroup>& to, int group)
{
    const size_t index = size_t(group);
    if (index >= from.size() || index >= to.size())
        return;
    const std::vector<ParamEntry>& source = from[index].entries;
    std::vector<ParamEntry>& target = to[index].entries;
    for (const ReadBlockLayout& block : GroupReadBlocks(group)) {
        for (int i = 0; i < block.Count(); ++i) {
            const size_t number = size_t(block.start + i);
            if (number < source.size() && number < target.size())
                target[number].readValue = source[number].readValue;
        }
    }
}
} // namespace

CAutoRefreshPass::CAutoRefreshPass(CInverterLink* link, int station, std::vector<ParamGroup> groups)
    : m_link(link)
    , m_station(station)
    , m_groups(std::move(groups))
{
}

void CAutoRefreshPass::Run()
{
    for (int group : kPassOrder) {
        if (!CGroupTransfer::ReadGroup(m_link, group, m_station, &m_groups, m_error)) {
            m_failedGroup = group;
            break;
        }
        m_readGroups.push_back(group);
    }
    m_finished.store(true, std::memory_order_release);
}

void CAutoRefreshPass::ApplyTo(std::vector<ParamGroup>& store) const
{
    for (int group : m_readGroups)
        CopyReadValues(m_groups, store, group);
    if (!Succeeded()) {
        // Its blocks before the failed one were stored; the failed block left its values alone.
        CopyReadValues(m_groups, store, m_failedGroup);
        return;
    }
    for (ParamGroup& group : store) {
        for (ParamEntry& entry : group.entries)
            entry.setValue = entry.readValue;
    }
}
