/*
 * Supplies the graph with the time and with a way to send requests over the main frame's link.
 */
#include "GraphSources.h"

#include "FrameState.h"
#include "InverterLink.h"

#include <QTime>
#include <chrono>

double SystemGraphClock::TickSeconds()
{
    // The steady clock doesn't jump when the system time is changed, so differences between ticks
    // stay valid. Its starting point is arbitrary: use differences only.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) * 0.001;
}

SampleClock SystemGraphClock::LocalTime()
{
    return SampleClock::FromMilliseconds(QTime::currentTime().msecsSinceStartOfDay());
}

GraphTransaction FrameLinkTransaction()
{
    // The frame and its link are looked up at each call and not captured, so a stored transaction
    // never holds on to an old link.
    return [](const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength) {
        CFrameState* frame = FrameState();
        if (!frame || !frame->Link())
            return int(ERR_COMM);
        return int(frame->Link()->SendCommandDelayed(request, requestLength, reply, replyLength));
    };
}
