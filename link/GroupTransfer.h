#pragma once
// The one object through which whole parameter groups are read from and written to a station.
// The main frame makes it when it is made and deletes it when it goes.
#include "GroupBlocks.h"
#include "ParamStore.h"

#include <QString>
#include <vector>

class CInverterLink;

class CGroupTransfer {
public:
    virtual ~CGroupTransfer();

    // Group readers: every block of the group, each value stored as display text in the read
    // column of the current document (g_pCurrentDoc). False at the first failed block, with the
    // bare link or exception text in the frame's m_lastError; earlier blocks stay stored.
    bool ReadGroup00(int station);
    bool ReadGroup01(int station);
    bool ReadGroup02(int station);
    bool ReadGroup03(int station);
    bool ReadGroup04(int station);
    bool ReadGroup05(int station);
    bool ReadGroup06(int station);
    bool ReadGroup07(int station);
    bool ReadGroup08(int station);
    bool ReadGroup09(int station);
    bool ReadGroup10(int station);
    bool ReadGroup11(int station);
    bool ReadGroup12(int station);
    bool ReadGroup13(int station);
    bool ReadGroupF(int station);
    // The reader of group 0 to 13, or 14 for F.
    bool ReadGroupIntoCurrentDoc(int group, int station);
    // The same read through the frame's link into the given groups (none: read only), with the
    // failure text into error.
    bool ReadGroup(int group, int station, std::vector<ParamGroup>* groups, QString& error);
    // The same through the given link; touches nothing else, so a worker thread can read into a
    // copy of its own.
    static bool ReadGroup(CInverterLink* link, int group, int station, std::vector<ParamGroup>* groups, QString& error);

    // Group writers: the group's blocks with function 0x10, after the group's checks. False at
    // the first failed step with its text in the frame's m_lastError ("Station Num 3:write
    // parameter group 8 TimeOut!" for a block); blocks sent before stay written.
    bool WriteGroup00(const GroupValues& values, int station);
    bool WriteGroup01(const GroupValues& values, int station);
    bool WriteGroup02(const GroupValues& values, int station);
    bool WriteGroup03(const GroupValues& values, int station);
    bool WriteGroup04(const GroupValues& values, int station);
    bool WriteGroup05(const GroupValues& values, int station);
    bool WriteGroup06(const GroupValues& values, int station);
    bool WriteGroup07(const GroupValues& values, int station);
    bool WriteGroup08(const GroupValues& values, int station);
    bool WriteGroup09(const GroupValues& values, int station);
    bool WriteGroup10(const GroupValues& values, int station);
    bool WriteGroup11(const GroupValues& values, int station);
    bool WriteGroup12(const GroupValues& values, int station);
    // 13-05 and 13-06, for the Write command.
    bool WriteGroup13Part1(const GroupValues& values, int station);
    // 13-03 to 13-06 and 13-08, for the group 13 transmit.
    bool WriteGroup13(const GroupValues& values, int station);
    bool WriteGroupF(const GroupValues& values, int station);

    // Writes registers[start] to registers[start + count - 1] to the registers from
    // (group, start) on, as one request of at most 45 registers.
    bool WriteBlock(const RegisterValues& registers, int station, int group, int start, int count);
};

// The instance; null while there is no main frame.
extern CGroupTransfer* g_pGroupTransfer;
