// Samples four curves at 10 Hz for an hour of simulated time on a graph plot of 600 x 400
// pixels, with a fake clock and a fake monitor block whose values swing, and reports the time
// per redraw of the plot and the memory held by the curve store and the process as it goes.
//   bench_graph [--minutes N]   (60 unless told)
#include "FrameState.h"
#include "ResourceSet.h"
#include "graph/GraphSources.h"
#include "graph/OscillographCtrl.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {
// Both readings come from m_ms, so advancing that one field moves the tick count and the time of
// day together.
class BenchClock : public GraphClock {
public:
    double TickSeconds() override { return m_ms * 0.001; }
    SampleClock LocalTime() override { return SampleClock{0, 0, 0, 23}.Plus(m_ms); }
    qint64 m_ms = 0;
};

// Resident memory of the process in KiB.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // The second field of statm counts resident pages, taken here as 4 KiB each. If the file
    // cannot be read, both counts stay 0 and so does the result.
    return resident * 4;
}

// Counts container elements, not bytes: the times and texts shared by the curves, plus each
// curve's own times, values and texts and the frame's graph times.
std::size_t StoreEntries(const COscillographCtrl& plot, const CFrameState& frame)
{
    std::size_t n = plot.m_clockTimes.size() + plot.m_timeTexts.size();
    for (int c = 0; c < 4; ++c)
        n += plot.m_curveTimes[c].size() + plot.m_curveValues[c].size() + plot.m_curveTexts[c].size()
            + frame.m_graphTimes[c].size();
    return n;
}
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which chooses its platform when constructed; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int minutes = 60;
    // Stops one short of the end so that argv[i + 1] exists. Text that is no number gives 0 from
    // atoi and is raised to 1 minute.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--minutes") == 0)
            minutes = std::max(1, std::atoi(argv[i + 1]));
    if (!ResourceSet::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/ResDll-en.rcc"))) {
        std::fprintf(stderr, "bench_graph: no ResDll-en.rcc beside the program\n");
        return 1;
    }
    CFrameState frame;
    SetFrameState(&frame);
    BenchClock clock;
    COscillographCtrl plot;
    plot.resize(600, 400);
    plot.SetClock(&clock);
    const char* names[4] = {"Output Frequency", "Output Current", "DC Voltage", "AVI Input"};
    const char* maxima[4] = {"50.00", "20.00", "400.00", "10.00"};
    for (int c = 0; c < 4; ++c) {
        plot.m_itemName[c] = QString::fromLatin1(names[c]);
        plot.m_maxText[c] = QString::fromLatin1(maxima[c]);
        plot.m_minText[c] = QStringLiteral("0.00");
    }
    plot.ApplyAllCurveSettings();
    // Answers like a drive: the request's first byte, function 03, a byte count of 32, then 16
    // registers, high byte first. The data ends at byte 34, so the reply buffer must hold at least
    // 35 bytes; whatever follows stays zero.
    plot.SetTransaction([&clock](const quint8* request, quint32, quint8* reply, quint32 length) {
        std::memset(reply, 0, length);
        reply[0] = request[0];
        reply[1] = 0x03;
        reply[2] = 32;
        const double t = clock.m_ms * 0.001;
        // The swings stay above zero, so the conversion to quint16 cannot wrap: 2500 + 2400 * sin
        // runs from 100 to 4900, and 500 + 499 * sin from 1 to 999.
        const quint16 regs[16] = {5000, quint16(2500 + 2400 * std::sin(t / 3)), 0, quint16(311 + 20 * std::sin(t)),
                                  quint16(100 + 90 * std::sin(t / 7)), 0, 0, 0, 0, quint16(500 + 499 * std::sin(t / 2))};
        for (int i = 0; i < 16; ++i) {
            reply[3 + 2 * i] = quint8(regs[i] >> 8);
            reply[4 + 2 * i] = quint8(regs[i] & 0xFF);
        }
        return 0;
    });
    plot.Picture();
    plot.StartSampling(CGraphCurves::kSampleTimerId);
    plot.KillTimer(CGraphCurves::kSampleTimerId);   // the ticks are driven below, in simulated time

    std::printf("graph plot 600x400, 4 curves at 10 Hz, %d minutes of simulated time\n", minutes);
    std::printf("%8s %12s %12s %12s %14s %10s\n", "minute", "redraw avg", "redraw p99", "redraw max", "store entries",
                "RSS KiB");
    std::vector<double> times;
    times.reserve(600);
    double worst = 0.0;
    double total = 0.0;
    long samples = 0;
    long firstRss = 0;
    long lastRss = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        times.clear();
        // 600 ticks of 100 ms make one simulated minute. The sample is taken before the stopwatch
        // starts, so only the redraw is timed.
        for (int tick = 0; tick < 600; ++tick) {
            clock.m_ms += 100;
            plot.OnTimer(CGraphCurves::kSampleTimerId);
            const auto start = std::chrono::steady_clock::now();
            plot.Redraw();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            times.push_back(ms);
            total += ms;
            ++samples;
        }
        // Sorting puts the slowest redraw last and lets the 99th percentile be read by index: 600
        // * 99 / 100 = 594, which leaves five slower ones above it.
        std::sort(times.begin(), times.end());
        double sum = 0.0;
        for (double t : times)
            sum += t;
        worst = std::max(worst, times.back());
        lastRss = ResidentKiB();
        // The baseline is taken after a full minute, so start-up allocations do not count as
        // growth in the closing report.
        if (minute == 1)
            firstRss = lastRss;
        // Prints the first minute, every tenth and the last: 25 minutes give rows 1, 10, 20 and
        // 25.
        if (minute == 1 || minute % 10 == 0 || minute == minutes)
            std::printf("%8d %9.3f ms %9.3f ms %9.3f ms %14zu %10ld\n", minute, sum / double(times.size()),
                        times[times.size() * 99 / 100], times.back(), StoreEntries(plot, frame), lastRss);
    }
    std::printf("redraw: %.3f ms on average over %ld redraws, %.3f ms at most (aim: below 2 ms)\n",
                total / double(samples), samples, worst);
    std::printf("memory: store %zu entries; resident %ld KiB after minute 1, %ld KiB at the end\n",
                StoreEntries(plot, frame), firstRss, lastRss);
    // The frame is a local of main, so the global pointer is cleared before it is destroyed.
    SetFrameState(nullptr);
    return 0;
}
