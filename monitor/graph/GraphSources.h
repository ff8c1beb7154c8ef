#pragma once
// Where the graph's samples come from: a clock (the millisecond tick and the local time of day)
// and the link transaction that reads the monitor block. The program uses the system's clock and
// the main frame's link; tests and benchmarks put in their own.
#include "SampleClock.h"

#include <QtGlobal>
#include <functional>

class GraphClock {
public:
    virtual ~GraphClock() = default;
    // A steady tick in seconds (millisecond resolution).
    virtual double TickSeconds() = 0;
    virtual SampleClock LocalTime() = 0;
};

// The steady clock of the system and its local time of day.
class SystemGraphClock : public GraphClock {
public:
    double TickSeconds() override;
    SampleClock LocalTime() override;
};

// One transaction: the request of requestLength bytes out, replyLength bytes awaited in reply.
// Returns the link result (ERR_OK, ERR_CRC, ERR_TIMEOUT, ERR_COMM, or anything else).
using GraphTransaction = std::function<int(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength)>;

// Through the main frame's link object with its 10 ms pause; ERR_COMM when there is none.
GraphTransaction FrameLinkTransaction();
