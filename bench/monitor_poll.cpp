// One poll cycle of the status monitor (its status page and its terminal page) and of the control
// panel, against a simulated drive whose line is paced at 9600 baud, set beside the cycle's own
// minimum: the request and reply bytes at 10 bits a byte, 3.5 characters of silence after each
// frame, and the 10 ms pause that each of these requests takes before it is sent.
#include "DriveSimulator.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "MonitorControlDlg.h"
#include "MonitorStatusDlg.h"
#include "ResourceSet.h"
#include "SimPtyServer.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {
constexpr int kStation = 1;
constexpr int kBaud = 9600;
constexpr int kBitsPerChar = 10;
constexpr int kCycles = 20;
constexpr double kPauseMs = 10.0;

// Runs the cycle kCycles times; the ratio of the time taken to the minimum, after printing both.
double Measure(const char* what, DriveSimulator& sim, const std::function<void()>& cycle)
{
    sim.ClearLog();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCycles; ++i)
        cycle();
    const double measuredMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double charMs = 1000.0 * kBitsPerChar / kBaud;
    double minimumMs = 0;
    int transactions = 0;
    for (const SimLogEntry& entry : sim.Log()) {
        minimumMs += kPauseMs + charMs * (double(entry.request.size() + entry.reply.size()) + 2 * 3.5);
        ++transactions;
    }
    std::printf("%s at %d baud: %d cycles, %d transactions, %.1f ms a cycle, minimum %.1f ms\n", what, kBaud, kCycles,
                transactions, measuredMs / kCycles, minimumMs / kCycles);
    const double ratio = measuredMs / minimumMs;
    std::printf("ratio %.2f\n", ratio);
    return ratio;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ResourceSet::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/ResDll.rcc"));
    DriveSimulator sim({kStation}, 1205, 1000);
    SimPtyServer pty(sim);
    pty.SetPacing(SimPacing{kBaud, kBitsPerChar});
    CFrameState frame;
    CInverterLink& link = *frame.MakeLink();
    if (!pty.Open() || !pty.Start() || !link.InitComm(QString::fromStdString(pty.DevicePath()), kBaud, 8, 0, 1.0f, 2048, 2048)) {
        std::fprintf(stderr, "cannot open the simulated line\n");
        return 1;
    }
    frame.m_stations = {kStation};
    SetFrameState(&frame);

    bool ok = true;
    {
        CMonitorStatusDlg monitor;
        monitor.OnInitDialog();
        monitor.OnStart();
        ok = Measure("status monitor", sim, [&] {
                 monitor.m_statusPage.OnTimer();
                 monitor.m_terminalPage.OnTimer();
             }) <= 1.10 && monitor.m_statusPage.IsPolling();
        CMonitorControlDlg panel;
        panel.OnInitDialog();
        ok = Measure("control panel", sim, [&] { panel.OnTimer(); }) <= 1.10 && panel.IsPolling() && ok;
    }
    SetFrameState(nullptr);
    link.Close();
    pty.Stop();
    return ok ? 0 : 1;
}
