/*
 * Sends one search request per round and collects the module answers until a deadline on the
 * module clock. SearchDevices works out that deadline and SearchDevicesUntil does the round.
 * SearchForModule repeats rounds until one given module answers from one given address, and hands
 * out a list only then.
 */
#include "InverterLink.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <thread>

void CInverterLink::SearchDevices(std::vector<DeviceSearchRecord>& devices)
{
    const qint64 waits = qint64(ModuleNet().waitMs) * kSearchLimitFactor;
    SearchDevicesUntil(devices, ModuleClockMs() + std::min<qint64>(waits, kSearchBoundMs));
}

void CInverterLink::SearchDevicesUntil(std::vector<DeviceSearchRecord>& devices, qint64 limit)
{
    using namespace ModuleProtocol;
    // Cleared before the socket is opened, so a failed open or send leaves an empty list, not an
    // old one.
    devices.clear();
    const ModuleNetSettings net = ModuleNet();
    ModuleSocket socket;
    const quint8 request[4] = {0, 0, 0, kSearchRequest};
    if (!socket.Open(net.localPort) || !socket.SendTo(net, request, sizeof request))
        return;
    quint8 answer[kMaxDatagram];
    for (;;) {
        sockaddr_in sender{};
        // Each receive waits at most waitMs and not past the limit: with a wait of 500 ms and 200
        // ms left it waits 200. A receive that brings nothing ends the round early.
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

bool CInverterLink::SearchForModule(std::vector<DeviceSearchRecord>& devices, const QString& mac, const QString& ip,
                                    int limitMs)
{
    // Compared in binary form, so blanks around the text do not matter; text that is no IPv4
    // address fails before any search.
    in_addr awaited{};
    if (::inet_pton(AF_INET, ip.trimmed().toLatin1().constData(), &awaited) != 1)
        return false;
    const qint64 limit = ModuleClockMs() + std::min(limitMs, kSearchBoundMs);
    // Rounds fill this list, so devices keeps its contents when the module is not found.
    std::vector<DeviceSearchRecord> found;
    for (;;) {
        // A search that fails at once (port taken) is not repeated faster than one wait.
        const qint64 roundEnd = ModuleClockMs() + ModuleNet().waitMs;
        const qint64 waits = qint64(ModuleNet().waitMs) * kSearchLimitFactor;
        SearchDevicesUntil(found, std::min(limit, ModuleClockMs() + waits));
        // Until it restarts, a module goes on answering from the address it had.
        for (const DeviceSearchRecord& record : found) {
            if (record.mac.compare(mac, Qt::CaseInsensitive) == 0 && record.addr.sin_addr.s_addr == awaited.s_addr) {
                devices = found;
                return true;
            }
        }
        if (ModuleClockMs() >= limit)
            return false;
        const qint64 pause = std::min(roundEnd, limit) - ModuleClockMs();
        if (pause > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
}
