#pragma once
// The link object: the serial/network link with the program's own receive guard and reply check.
// At most one exists, owned by the frame (MakeLink, Link, DeleteLink).
#include "DeviceSearchRecord.h"
#include "ModbusCrc.h"
#include "Serial.h"

#include <vector>

class CInverterLink : public CSerial {
public:
    // Reads can ask for at most this many bytes at once.
    static constexpr quint32 kReceiveLimit = 160;

    // Takes from the profile (section "Link") the reply allowance ("ReplyAllowance", ms), the
    // modules' data port ("DataPort"), and where module requests go and how long their answers
    // are awaited ("SearchAddress", "SearchPort", "SearchLocalPort", "SearchWait" in ms).
    CInverterLink();

    // The receive guard: a count above kReceiveLimit drops the received input and takes nothing.
    long Read(void* buffer, quint32 count, quint32* bytesRead, quint32 timeoutMs) override;
    // True when the last two bytes are the CRC of the others, low byte first.
    bool CheckCrc(const quint8* frame, quint32 length) override;

    // Searches the network modules: one search request to ModuleNet()'s address, then every
    // answer until none comes for the wait, in the order they came; never longer than
    // kSearchLimitFactor waits, nor than kSearchBoundMs whatever the wait and whatever comes in.
    // Empty when none answered or the socket could not be bound or sent on.
    static constexpr int kSearchLimitFactor = 10;
    static constexpr int kSearchBoundMs = 5000;
    static constexpr size_t kMaxModules = 256;
    void SearchDevices(std::vector<DeviceSearchRecord>& devices);
    // Searches again and again, for at most limitMs (and never longer than kSearchBoundMs), until
    // the module with that MAC text (whatever the case) answers from the address ip: a module that
    // has just been given an address takes a while before it answers from there, and answers from
    // its old one until then. True when it answered, and devices then hold that search; false
    // leaves devices as they were.
    bool SearchForModule(std::vector<DeviceSearchRecord>& devices, const QString& mac, const QString& ip, int limitMs);

    // Pauses 10 ms, then CommandSend with the same arguments.
    ErrType SendCommandDelayed(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength);

private:
    // One search that ends by the limit (ModuleClockMs()) at the latest.
    void SearchDevicesUntil(std::vector<DeviceSearchRecord>& devices, qint64 limit);
};
