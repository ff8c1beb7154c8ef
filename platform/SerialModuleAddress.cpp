/*
 * Gives a network module its IPv4 address by a datagram request on a socket of its own, apart from
 * the link that carries the transactions.
 */
#include "Serial.h"

#include <arpa/inet.h>
#include <cstring>

void CSerial::SetModuleNet(const ModuleNetSettings& settings)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_moduleNet = settings;
}

ModuleNetSettings CSerial::ModuleNet() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_moduleNet;
}

int CSerial::setIPAddress(const QString& ip, const QString& mac)
{
    using namespace ModuleProtocol;
    ModuleMacBytes macBytes{};
    in_addr address{};
    if (!ParseMacText(mac, &macBytes) || ::inet_pton(AF_INET, ip.trimmed().toLatin1().constData(), &address) != 1)
        return 0;
    // m_lock is held only for this copy, so the wait for the module's answer does not itself hold
    // up transactions.
    const ModuleNetSettings net = ModuleNet();
    quint8 request[kAddressRequestLength] = {0, 0, 0, kAddressRequest};
    std::memcpy(request + 4, macBytes.data(), macBytes.size());
    // inet_pton left the address in network byte order, so its bytes are copied as they stand.
    std::memcpy(request + 10, &address.s_addr, 4);

    ModuleSocket socket;
    if (!socket.Open(net.localPort) || !socket.SendTo(net, request, kAddressRequestLength))
        return 0;
    const qint64 deadline = ModuleClockMs() + net.waitMs;
    quint8 answer[kMaxDatagram];
    sockaddr_in sender{};
    for (;;) {
        const int length = socket.Receive(answer, &sender, deadline);
        if (length < 0)
            return 0;
        // A negative result passes over this datagram and waits on, still against the one deadline
        // set before the loop.
        const int taken = ParseAddressAnswer(answer, length, macBytes);
        if (taken >= 0)
            return taken;
    }
}
