#pragma once
// One network module found by the device search.
#include <QString>
#include <netinet/in.h>

struct DeviceSearchRecord {
    QString mac;          // "%.2x-%.2x-%.2x-%.2x-%.2x-%.2x" of bytes 24 to 29 of its answer
    QString ip;           // the answer's sender in dotted decimal
    QString name;         // empty after the search; the connection dialog names it
    sockaddr_in addr{};   // the answer's sender as received; opened as the module's address
};
