// One automatic-refresh pass read into its copy and applied to a project's store: only the
// registers the readers ask for change, a whole pass makes every set value its read value, and a
// pass that fails changes no set value.
#include "AutoRefreshPass.h"
#include "DriveRegisters.h"
#include "GroupBlocks.h"
#include "TransferFixture.h"

namespace {
// A parameter of the group that no read block asks for.
int NumberOutsideTheBlocks(int group, size_t entries)
{
    std::vector<bool> read(entries, false);
    for (const ReadBlockLayout& block : GroupReadBlocks(group)) {
        for (int i = 0; i < block.Count(); ++i) {
            if (size_t(block.start + i) < entries)
                read[size_t(block.start + i)] = true;
        }
    }
    for (size_t n = 0; n < entries; ++n) {
        if (!read[n])
            return int(n);
    }
    return -1;
}

std::vector<ParamGroup> Project()
{
    std::vector<ParamGroup> groups = OldGroups();
    for (ParamGroup& group : groups) {
        for (ParamEntry& entry : group.entries)
            entry.setValue = QStringLiteral("edited");
    }
    return groups;
}
} // namespace

using AutoRefreshPassTest = TransferTest;

TEST_F(AutoRefreshPassTest, WholePassMakesSetValuesTheDrives)
{
    m_sim.SetRegister(1, ParamRegister(1, 1), 505);
    std::vector<ParamGroup> store = Project();
    const int outside = NumberOutsideTheBlocks(0, store[0].entries.size());
    ASSERT_GE(outside, 0);

    CAutoRefreshPass pass(Frame().Link(), 1, store);
    pass.Run();
    ASSERT_TRUE(pass.Finished());
    ASSERT_TRUE(pass.Succeeded()) << pass.Error().toStdString();
    // The pass read into its copy only.
    EXPECT_EQ(store[1].entries[1].readValue, QStringLiteral("old"));
    // The last request is group F's.
    EXPECT_EQ(m_sim.Log().back().request[2], kSimpleGroupRegisterHigh);

    // A read value the project changed meanwhile outside the blocks stays.
    store[0].entries[size_t(outside)].readValue = QStringLiteral("kept");
    pass.ApplyTo(store);
    EXPECT_EQ(store[1].entries[1].readValue, QStringLiteral("50.5"));
    EXPECT_EQ(store[1].entries[1].setValue, QStringLiteral("50.5"));
    EXPECT_EQ(store[0].entries[size_t(outside)].readValue, QStringLiteral("kept"));
    EXPECT_EQ(store[0].entries[size_t(outside)].setValue, QStringLiteral("kept"));
}

TEST_F(AutoRefreshPassTest, FailedPassKeepsWhatItReadAndNoSetValue)
{
    m_sim.SetRegister(1, ParamRegister(2, 0), 77);
    m_sim.SetRegister(1, ParamRegister(4, 1), 3);
    m_sim.InjectFault(1, ParamRegister(4, 0), SimFault::Code(0x52));
    std::vector<ParamGroup> store = Project();
    CAutoRefreshPass pass(Frame().Link(), 1, store);
    pass.Run();
    ASSERT_TRUE(pass.Finished());
    EXPECT_FALSE(pass.Succeeded());
    EXPECT_EQ(pass.Error(), QStringLiteral("Address Error "));
    pass.ApplyTo(store);
    EXPECT_NE(store[2].entries[0].readValue, QStringLiteral("old"));
    EXPECT_EQ(store[4].entries[1].readValue, QStringLiteral("old"));
    for (const ParamGroup& group : store) {
        for (const ParamEntry& entry : group.entries)
            EXPECT_EQ(entry.setValue, QStringLiteral("edited"));
    }
    // The frame's own failure text is not the pass's to write.
    EXPECT_EQ(Frame().m_lastError, QString());
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}
