// One poll cycle of the status monitor (its status page and its terminal page) and of the control
// panel, against a simulated drive whose line is paced at 9600 and at 115200 baud, set beside the
// cycle's own minimum: the request and reply bytes at 10 bits a byte, 3.5 characters of silence
// after each frame, and the 10 ms pause that most of these requests take before they are sent.
// The silence after a reply runs during the next request's pause, so that request waits for the
// longer of the two, not for both.
#include "DriveSimulator.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "MonitorControlDlg.h"
#include "MonitorRequests.h"
#include "MonitorStatusDlg.h"
#include "ResourceSet.h"
#include "SimPtyServer.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {
constexpr int kStation = 1;
constexpr int kBitsPerChar = 10;
constexpr int kCycles = 20;
constexpr double kPauseMs = 10.0;

// Whether the request is one that the link sends after its pause.
bool SentAfterPause(const SimLogEntry& entry)
{
    const std::vector<std::uint8_t>& r = entry.request;
    if (r.size() < 6)
        return false;
    const quint16 reg = quint16(r[2] << 8 | r[3]);
    const quint16 count = quint16(r[4] << 8 | r[5]);
    for (int i = 0; i <= int(MonitorRequest::ReadFrequencyLimits); ++i) {
        const MonitorRequestKind& kind = KindOf(MonitorRequest(i));
        if (kind.function == r[1] && kind.reg == reg && (kind.count == 0 || kind.count == count))
            return kind.delayed;
    }
    return false;
}

// Runs the cycle kCycles times; the ratio of the time taken to the minimum, after printing both.
double Measure(const char* what, int baud, DriveSimulator& sim, const std::function<void()>& cycle)
{
    sim.ClearLog();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCycles; ++i)
        cycle();
    const double measuredMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double charMs = 1000.0 * kBitsPerChar / baud;
    double minimumMs = 0;
    int transactions = 0;
    for (const SimLogEntry& entry : sim.Log()) {
        const double before = SentAfterPause(entry) ? std::max(kPauseMs, 3.5 * charMs) : 3.5 * charMs;
        minimumMs += before + charMs * (double(entry.request.size() + entry.reply.size()) + 3.5);
        ++transactions;
    }
    std::printf("%s at %d baud: %d cycles, %d transactions, %.1f ms a cycle, minimum %.1f ms\n", what, baud, kCycles,
                transactions, measuredMs / kCycles, minimumMs / kCycles);
    const double ratio = measuredMs / minimumMs;
    std::printf("ratio %.2f\n", ratio);
    return ratio;
}

// Both windows' cycles at one rate; true when each keeps within the bound and still polls.
bool Bench(int baud, double bound)
{
    DriveSimulator sim({kStation}, 1205, 1000);
    SimPtyServer pty(sim);
    pty.SetPacing(SimPacing{baud, kBitsPerChar});
    CFrameState frame;
    CInverterLink& link = *frame.MakeLink();
    if (!pty.Open() || !pty.Start()
        || !link.InitComm(QString::fromStdString(pty.DevicePath()), quint32(baud), 8, 0, 1.0f, 2048, 2048)) {
        std::fprintf(stderr, "cannot open the simulated line at %d baud\n", baud);
        return false;
    }
    frame.m_stations = {kStation};
    SetFrameState(&frame);
    bool ok = true;
    {
        CMonitorStatusDlg monitor;
        monitor.OnInitDialog();
        monitor.OnStart();
        ok = Measure("status monitor", baud, sim, [&] {
                 monitor.m_statusPage.OnTimer();
                 monitor.m_terminalPage.OnTimer();
             }) <= bound && monitor.m_statusPage.IsPolling();
        CMonitorControlDlg panel;
        panel.OnInitDialog();
        ok = Measure("control panel", baud, sim, [&] { panel.OnTimer(); }) <= bound && panel.IsPolling() && ok;
    }
    SetFrameState(nullptr);
    link.Close();
    pty.Stop();
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ResourceSet::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/ResDll.rcc"));
    const bool slow = Bench(9600, 1.05);
    const bool fast = Bench(115200, 1.10);
    return slow && fast ? 0 : 1;
}
