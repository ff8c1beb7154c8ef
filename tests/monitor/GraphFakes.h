#pragma once
// A fake clock and a fake monitor-block link for the graph's sampling.
#include "graph/GraphSources.h"

#include <QtGlobal>
#include <array>
#include <cstring>
#include <vector>

class FakeGraphClock : public GraphClock {
public:
    double TickSeconds() override { return m_tickMs * 0.001; }
    SampleClock LocalTime() override { return m_startOfDay.Plus(m_tickMs); }

    qint64 m_tickMs = 0;
    SampleClock m_startOfDay{0, 0, 0, 10};   // 10:00:00.000 at tick 0
};

class FakeMonitorLink {
public:
    // The monitor block's 16 registers as the next replies carry them.
    std::array<quint16, 16> m_registers{};
    int m_result = 0;                // ERR_OK
    quint8 m_function = 0x03;
    std::vector<std::vector<quint8>> m_requests;

    GraphTransaction Transaction()
    {
        return [this](const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength) {
            m_requests.emplace_back(request, request + requestLength);
            std::memset(reply, 0, replyLength);
            reply[0] = request[0];
            reply[1] = m_function;
            reply[2] = 32;
            for (int i = 0; i < 16 && quint32(4 + 2 * i) < replyLength; ++i) {
                reply[3 + 2 * i] = quint8(m_registers[std::size_t(i)] >> 8);
                reply[4 + 2 * i] = quint8(m_registers[std::size_t(i)] & 0xFF);
            }
            return m_result;
        };
    }
};
