/*
 * Walks the write blocks of each listed group, looks up every parameter's default in the
 * definition store, converts it to its register form and sets it on all stations. Parameters
 * outside these blocks are not touched.
 */
#include "FactoryValues.h"

#include "GroupBlocks.h"
#include "ParamStore.h"

#include <QString>

namespace {
// 09-00..09-05 hold a station's own number and line settings.
constexpr int kCommGroup = 9;
constexpr int kLastCommParam = 5;

const GroupWriter kWriters[] = {GroupWriter::G00, GroupWriter::G01, GroupWriter::G02, GroupWriter::G03,
                                GroupWriter::G04, GroupWriter::G05, GroupWriter::G06, GroupWriter::G07,
                                GroupWriter::G08, GroupWriter::G09, GroupWriter::G10, GroupWriter::G11,
                                GroupWriter::G12, GroupWriter::G13Part1, GroupWriter::GF};
} // namespace

bool LoadFactoryValues(const std::string& definitionFile, DriveSimulator& sim, const std::vector<int>& stations)
{
    CParamStore store;
    store.LoadParamDefinitions(QString::fromStdString(definitionFile));
    // An empty store is the sign of failure here, and no drive has been changed yet.
    if (store.m_groups.empty())
        return false;
    for (GroupWriter writer : kWriters) {
        const int registerGroup = WriterGroup(writer);
        // The simple group goes by one number in the register map and another in the store, so
        // both are kept.
        const int storeGroup = registerGroup == kSimpleGroupRegisterHigh ? kSimpleGroup : registerGroup;
        for (const WriteBlockLayout& block : GroupWriteBlocks(writer)) {
            for (int i = 0; i < block.Count(); ++i) {
                const int param = block.start + i;
                const ParamEntry* entry = store.Entry(storeGroup, param);
                // Entries without a definition keep the simulator's value; in group 9, 09-05 is
                // skipped and 09-06 is set.
                if (!entry || !entry->present || (registerGroup == kCommGroup && param <= kLastCommParam))
                    continue;
                // Kinds are indexed by position in the block, not by parameter number.
                const quint16 value = ToRegister(block.kinds[size_t(i)], entry->defaultValue);
                for (int station : stations)
                    sim.SetRegister(station, std::uint16_t(registerGroup << 8 | param), value);
            }
        }
    }
    return true;
}
