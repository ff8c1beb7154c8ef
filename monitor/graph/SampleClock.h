#pragma once
// A time of day as the graph watch keeps it: millisecond, second, minute, hour.
#include <QString>
#include <QtGlobal>

struct SampleClock {
    quint16 millisecond = 0;
    quint16 second = 0;
    quint16 minute = 0;
    quint16 hour = 0;

    // Milliseconds since midnight.
    qint64 Milliseconds() const;
    // Seconds since midnight, the milliseconds as a fraction.
    double Seconds() const;
    // This time plus ms (which may be negative), wrapping round midnight either way.
    SampleClock Plus(qint64 ms) const;
    // "hh:mm:ss.mmm".
    QString Text() const;

    static SampleClock FromMilliseconds(qint64 ms);
};
