/*
 * Does time-of-day arithmetic by turning the four fields into one count of milliseconds and back,
 * so Plus needs no carrying between fields.
 */
#include "SampleClock.h"

namespace {
constexpr qint64 kDayMs = 24LL * 3600 * 1000;
}

qint64 SampleClock::Milliseconds() const
{
    return ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

double SampleClock::Seconds() const
{
    return hour * 3600.0 + minute * 60.0 + second + millisecond * 0.001;
}

SampleClock SampleClock::Plus(qint64 ms) const
{
    return FromMilliseconds(Milliseconds() + ms);
}

QString SampleClock::Text() const
{
    return QString::asprintf("%02d:%02d:%02d.%03d", hour, minute, second, millisecond);
}

SampleClock SampleClock::FromMilliseconds(qint64 ms)
{
    // The remainder keeps the sign in C++, hence the added day: -1 becomes 86399999, which is
    // 23:59:59.999.
    ms %= kDayMs;
    if (ms < 0)
        ms += kDayMs;
    SampleClock clock;
    clock.millisecond = quint16(ms % 1000);
    clock.second = quint16(ms / 1000 % 60);
    clock.minute = quint16(ms / 60000 % 60);
    clock.hour = quint16(ms / 3600000);
    return clock;
}
