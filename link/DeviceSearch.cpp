#include "InverterLink.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <thread>

void CInverterLink::SearchDevices(std::vector<DeviceSearchRecord>& devices)
{
    using namespace ModuleProtocol;
    devices.clear();
    const ModuleNetSettings net = ModuleNet();
    ModuleSocket socket;
    const quint8 request[4] = {0, 0, 0, kSearchRequest};
    if (!socket.Open(net.localPort) || !socket.SendTo(net, request, sizeof request))
        return;
    const qint64 limit = ModuleClockMs() + qint64(net.waitMs) * kSearchLimitFactor;
    quint8 answer[kMaxDatagram];
    for (;;) {
        sockaddr_in sender{};
        const int length = socket.Receive(answer, &sender, std::min(limit, ModuleClockMs() + net.waitMs));
        if (length < 0 || devices.size() >= kMaxModules)
            return;
        DeviceSearchRecord record;
        if (!ParseSearchAnswer(answer, length, &record.mac))
            continue;
        char ip[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &sender.sin_addr, ip, sizeof ip);
        record.ip = QString::fromLatin1(ip);
        record.addr = sender;
        devices.push_back(record);
    }
}

bool CInverterLink::SearchForModule(std::vector<DeviceSearchRecord>& devices, const QString& macPrefix, int limitMs)
{
    const qint64 limit = ModuleClockMs() + limitMs;
    for (;;) {
        // A search that fails at once (port taken) is not repeated faster than one wait.
        const qint64 roundEnd = ModuleClockMs() + ModuleNet().waitMs;
        SearchDevices(devices);
        for (const DeviceSearchRecord& record : devices) {
            if (record.mac.startsWith(macPrefix, Qt::CaseInsensitive))
                return true;
        }
        if (ModuleClockMs() >= limit)
            return false;
        const qint64 pause = std::min(roundEnd, limit) - ModuleClockMs();
        if (pause > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
}
