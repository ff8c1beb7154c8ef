#pragma once
// A TCP connection to a network module, which passes the RTU frames to and from its serial line.
#include "SerialTransport.h"

#include <memory>
#include <netinet/in.h>

class SerialTcpTransport : public SerialTransport {
public:
    // Connects to the module's address at the given port; null when the address is unset, the
    // connection is refused or it is not made within timeoutMs.
    static std::unique_ptr<SerialTransport> Connect(const sockaddr_in& module, quint16 port, int timeoutMs);

    void DiscardInput(std::chrono::steady_clock::time_point deadline) override;

protected:
    ssize_t WriteSome(const quint8* data, size_t length) override;

private:
    explicit SerialTcpTransport(int fd);
};
