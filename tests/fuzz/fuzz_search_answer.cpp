// The network modules' answers: to the search, and to an address request.
#include "FuzzSupport.h"
#include "ModuleDatagrams.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The socket reads at most kMaxDatagram bytes into a buffer of that size.
    quint8 datagram[ModuleProtocol::kMaxDatagram];
    const int length = int(std::min<size_t>(size, sizeof datagram));
    std::memcpy(datagram, data, size_t(length));
    QString mac;
    if (ParseSearchAnswer(datagram, length, &mac)) {
        ModuleMacBytes bytes{};
        if (!ParseMacText(mac, &bytes) || std::memcmp(bytes.data(), datagram + 24, 6) != 0)
            std::abort();
    }
    const ModuleMacBytes mac0{0x00, 0x20, 0x4a, 0x01, 0x02, 0x03};
    ParseAddressAnswer(datagram, length, mac0);
    return 0;
}
