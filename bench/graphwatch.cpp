// The graph watch as a user runs it: a drive simulator in its own process, paced at 9600 baud,
// with a swinging output frequency; the graph watch samples four curves every 100 ms and redraws
// its plot every 10 ms. Reports the samples taken against the 100 ms period, and the share of one
// core that the redraws and the whole program use.
//   bench_graphwatch [--seconds N]   (600 unless told)
#include "FrameState.h"
#include "InverterLink.h"
#include "ResourceSet.h"
#include "graph/GraphDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int seconds = 600;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(2, std::atoi(argv[i + 1]));
    const QString dir = QCoreApplication::applicationDirPath();
    if (!ResourceSet::Load(dir + QStringLiteral("/ResDll-en.rcc"))) {
        std::fprintf(stderr, "bench_graphwatch: no ResDll-en.rcc beside the program\n");
        return 1;
    }
    QProcess sim;
    sim.start(dir + QStringLiteral("/drivesim"),
              {QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--wave"), QStringLiteral("0x2524:0:5000:4000")});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_graphwatch: drivesim did not start\n");
        return 1;
    }
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();
    CFrameState frame;
    CInverterLink& link = *frame.MakeLink();
    if (link.InitComm(port, 9600, 8, 0, 1.0f, 2048, 2048) == 0) {
        std::fprintf(stderr, "bench_graphwatch: cannot open %s\n", qPrintable(port));
        return 1;
    }
    frame.m_stations = {1};
    frame.m_bConnected = true;
    SetFrameState(&frame);

    CGraphDlg dialog;
    dialog.OnInitDialog();
    COscillographCtrl& plot = dialog.Graph();
    const char* names[4] = {"Output Frequency", "DC Voltage", "Output Current", "AVI Input"};
    for (int c = 0; c < 4; ++c) {
        plot.m_itemName[c] = QString::fromLatin1(names[c]);
        plot.m_maxText[c] = QStringLiteral("50.00");
        plot.m_minText[c] = QStringLiteral("0.00");
    }
    plot.ApplyAllCurveSettings();
    dialog.show();

    long samples = 0;
    long failures = 0;
    long missed = 0;          // periods between two samples that passed without one
    qint64 longestGapMs = 0;
    QElapsedTimer sinceSample;
    GraphTransaction frameLink = FrameLinkTransaction();
    plot.SetTransaction([&](const quint8* request, quint32 length, quint8* reply, quint32 replyLength) {
        const int result = frameLink(request, length, reply, replyLength);
        if (result != 0) {
            ++failures;
            return result;
        }
        if (sinceSample.isValid()) {
            const qint64 gap = sinceSample.elapsed();
            longestGapMs = std::max(longestGapMs, gap);
            missed += std::max<qint64>(0, (gap + CGraphCurves::kSamplePeriodMs / 2) / CGraphCurves::kSamplePeriodMs - 1);
        }
        sinceSample.start();
        ++samples;
        return result;
    });
    // The redraws are timed here: the plot's own 10 ms timer is replaced by one that measures.
    plot.KillTimer(CGraphCurves::kRedrawTimerId);
    double redrawSeconds = 0.0;
    long redraws = 0;
    QTimer redraw;
    redraw.setTimerType(Qt::PreciseTimer);
    QObject::connect(&redraw, &QTimer::timeout, [&] {
        QElapsedTimer timer;
        timer.start();
        plot.Redraw();
        redrawSeconds += timer.nsecsElapsed() * 1e-9;
        ++redraws;
    });
    redraw.start(CGraphCurves::kRedrawPeriodMs);

    std::printf("graph watch against drivesim at 9600 baud, %d s of run time\n", seconds);
    const double cpuStart = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    dialog.OnStart();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double elapsed = wall.nsecsElapsed() * 1e-9;
    const double cpu = CpuSeconds() - cpuStart;
    dialog.OnStop();
    std::printf("samples: %ld taken in %.1f s (one each 100 ms: %ld), %ld lost, longest gap %lld ms, %ld failed reads\n",
                samples, elapsed, long(elapsed / 0.1), missed, (long long)longestGapMs, failures);
    // Each sample's transaction holds the user-interface thread for its wire time, so fewer than
    // 100 redraws a second come through at 9600 baud.
    std::printf("redraws: %ld (%.0f a second), %.3f ms each, %.2f %% of a core (aim: below 5 %%)\n", redraws,
                double(redraws) / elapsed, redraws ? redrawSeconds * 1000 / double(redraws) : 0.0,
                redrawSeconds / elapsed * 100);
    std::printf("whole program (sampling, redraws, strip): %.2f %% of a core\n", cpu / elapsed * 100);
    SetFrameState(nullptr);
    frame.DeleteLink();
    sim.terminate();
    sim.waitForFinished(3000);
    return 0;
}
