#pragma once
// One automatic-refresh pass: every parameter group of one station read, in the order 00 to 13
// and then F, into a private copy of the project's store. The pass runs on a worker thread and
// touches nothing but the link (whose transactions are whole under its own lock) and its copy;
// the user-interface thread applies the copy once the pass has ended.
#include "ParamStore.h"

#include <QString>
#include <atomic>
#include <vector>

class CInverterLink;

class CAutoRefreshPass {
public:
    // The link must outlive the pass; groups is the copy the pass reads into.
    CAutoRefreshPass(CInverterLink* link, int station, std::vector<ParamGroup> groups);

    // Reads every group; stops at the first failed block. On the worker thread.
    void Run();
    // True once Run has ended; what it read is then visible to the thread that asks.
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }

    // After Run: true when every group was read; else the failure text of the link or the drive.
    bool Succeeded() const { return m_failedGroup < 0; }
    const QString& Error() const { return m_error; }
    int Station() const { return m_station; }

    // Into the project's store: the read values of every block the pass read (a failed group's
    // earlier blocks included) and, after a whole pass, every set value made equal to its read
    // value. Nothing else of the store changes.
    void ApplyTo(std::vector<ParamGroup>& store) const;

private:
    CInverterLink* m_link;
    int m_station;
    std::vector<ParamGroup> m_groups;
    // Groups in reading order that were read whole, and the one that failed (-1: none).
    std::vector<int> m_readGroups;
    int m_failedGroup = -1;
    QString m_error;
    std::atomic<bool> m_finished{false};
};
