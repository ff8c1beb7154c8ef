// Reads and writes every parameter group of a simulated drive whose line is paced at a baud rate,
// and runs one automatic-refresh pass, and sets the time taken beside the wire's own minimum: the
// request and reply bytes at 10 bits a byte plus 3.5 characters of silence after each frame. Then
// the same for INV > Read and INV > Write as a user starts them on an open project, checks and
// probes included; the password check of INV > Write is sent after the link's 10 ms pause, which
// takes the place of the silence before it.
#include "AutoRefreshPass.h"
#include "DriveRegisters.h"
#include "DriveSimulator.h"
#include "FrameState.h"
#include "GroupTransfer.h"
#include "InvCommandWindows.h"
#include "InvReadCommand.h"
#include "InvWriteCommand.h"
#include "InverterLink.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "ParamStore.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"
#include "SimPtyServer.h"
#include "StringIds.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr int kStation = 1;
constexpr int kBitsPerChar = 10;

using Writer = bool (CGroupTransfer::*)(const GroupValues&, int);

struct WriterRun {
    Writer writer;
    int group;
};

const WriterRun kWriters[] = {
    {&CGroupTransfer::WriteGroup00, 0},      {&CGroupTransfer::WriteGroup01, 1},  {&CGroupTransfer::WriteGroup02, 2},
    {&CGroupTransfer::WriteGroup03, 3},      {&CGroupTransfer::WriteGroup04, 4},  {&CGroupTransfer::WriteGroup05, 5},
    {&CGroupTransfer::WriteGroup06, 6},      {&CGroupTransfer::WriteGroup07, 7},  {&CGroupTransfer::WriteGroup08, 8},
    {&CGroupTransfer::WriteGroup09, 9},      {&CGroupTransfer::WriteGroup10, 10}, {&CGroupTransfer::WriteGroup11, 11},
    {&CGroupTransfer::WriteGroup12, 12},     {&CGroupTransfer::WriteGroup13Part1, 13},
    {&CGroupTransfer::WriteGroup13, 13},     {&CGroupTransfer::WriteGroupF, kSimpleGroup},
};

// Values that pass every writer's checks: distinct run and frequency sources, V/f pattern 7 with
// ordered chains, 02-00 below 02-01, distinct 10-00 and 10-01.
void PresetDrive(DriveSimulator& sim)
{
    const std::pair<std::uint16_t, std::uint16_t> values[] = {
        {0x0003, 1},    {0x0006, 1},    {0x0100, 7},    {0x0104, 5000}, {0x0105, 500}, {0x0106, 3000},
        {0x0107, 300},  {0x0108, 1000}, {0x0109, 100},  {0x0200, 100},  {0x0201, 500}, {0x0A01, 1},
    };
    for (const auto& [reg, value] : values)
        sim.SetRegister(kStation, reg, value);
}

// The pause of the link's delayed requests; the line's silence before the request runs meanwhile.
constexpr double kPauseMs = 10.0;

bool SentAfterPause(const SimLogEntry& entry)
{
    const std::vector<std::uint8_t>& r = entry.request;
    return r.size() >= 4 && r[1] == 0x03 && (r[2] << 8 | r[3]) == REG_PASSWORD;
}

struct Measure {
    double measuredMs = 0;
    double wireMs = 0;
    int transactions = 0;
};

// Times the work and sums the wire minimum of every transaction the drive saw meanwhile.
Measure Run(DriveSimulator& sim, int baud, const std::function<bool()>& work)
{
    sim.ClearLog();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work();
    const auto end = std::chrono::steady_clock::now();
    if (!ok)
        std::fprintf(stderr, "failed: %s\n", qPrintable(FrameState()->m_lastError));
    Measure m;
    m.measuredMs = std::chrono::duration<double, std::milli>(end - start).count();
    const double charMs = 1000.0 * kBitsPerChar / baud;
    for (const SimLogEntry& entry : sim.Log()) {
        const double before = SentAfterPause(entry) ? std::max(kPauseMs, 3.5 * charMs) : 3.5 * charMs;
        m.wireMs += before + charMs * (double(entry.request.size() + entry.reply.size()) + 3.5);
        ++m.transactions;
    }
    return m;
}

void Print(const char* what, int baud, const Measure& m)
{
    std::printf("%s at %d baud: %d transactions, measured %.1f ms, wire minimum %.1f ms\n", what, baud,
                m.transactions, m.measuredMs, m.wireMs);
    std::printf("ratio %.2f\n", m.measuredMs / m.wireMs);
}

// Runs a command on a new project and tells whether it ended with its success message.
bool RunCommand(void (*command)(CFrameState&, CM380Doc*, const InvCommandWindows&), CM380Doc& project,
                unsigned successText)
{
    InvCommandWindows windows;
    windows.chooseReadStation = windows.chooseStation = [](int* station) {
        *station = kStation;
        return true;
    };
    QString last;
    const MessageHandler previous = SetMessageHandler([&last](const QString& text, int, int) {
        last = text;
        return IDOK;
    });
    command(*FrameState(), &project, windows);
    SetMessageHandler(previous);
    if (last != LoadString(successText))
        FrameState()->m_lastError = last;
    return last == LoadString(successText);
}

void BenchCommands(DriveSimulator& sim, int baud)
{
    const std::unique_ptr<CM380Doc> project(CM380Doc::CreateObject());
    if (!project || !project->OnNewDocument()) {
        std::fprintf(stderr, "cannot make a project\n");
        return;
    }
    Print("INV Read", baud, Run(sim, baud, [&] { return RunCommand(RunInvRead, *project, IDS_READ_SUCCESSFUL); }));
    // The values just read pass every writer's check.
    Print("INV Write", baud, Run(sim, baud, [&] { return RunCommand(RunInvWrite, *project, IDS_WRITE_SUCCESSFUL); }));
}

bool Bench(int baud)
{
    DriveSimulator sim({kStation}, 1205, 1000);
    PresetDrive(sim);
    SimPtyServer pty(sim);
    pty.SetPacing(SimPacing{baud, kBitsPerChar});
    CInverterLink& link = *FrameState()->MakeLink();
    if (!pty.Open() || !pty.Start()
        || !link.InitComm(QString::fromStdString(pty.DevicePath()), quint32(baud), 8, 0, 1.0f, 2048, 2048)) {
        std::fprintf(stderr, "cannot open the simulated line at %d baud\n", baud);
        FrameState()->DeleteLink();
        return false;
    }

    std::vector<ParamGroup> groups(kGroupCount);
    for (ParamGroup& group : groups)
        group.entries.resize(kGroupValueCount);
    Print("read", baud, Run(sim, baud, [&] {
              for (int group = 0; group < kGroupCount; ++group)
                  if (!g_pGroupTransfer->ReadGroup(group, kStation, &groups, FrameState()->m_lastError))
                      return false;
              return true;
          }));

    // One automatic-refresh pass as the view runs it: on a thread of its own, into a copy.
    Print("refresh pass", baud, Run(sim, baud, [&] {
              CAutoRefreshPass pass(FrameState()->Link(), kStation, groups);
              std::thread worker([&pass] { pass.Run(); });
              worker.join();
              if (!pass.Succeeded())
                  FrameState()->m_lastError = pass.Error();
              return pass.Succeeded();
          }));

    Print("write", baud, Run(sim, baud, [&] {
              for (const WriterRun& run : kWriters) {
                  GroupValues values;
                  for (size_t n = 0; n < values.size(); ++n)
                      values[n] = groups[size_t(run.group)].entries[n].readValue;
                  if (!(g_pGroupTransfer->*run.writer)(values, kStation))
                      return false;
              }
              return true;
          }));
    BenchCommands(sim, baud);
    FrameState()->DeleteLink();
    pty.Stop();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ResourceSet::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/ResDll.rcc"));
    CFrameState frame;
    SetFrameState(&frame);
    g_programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    frame.m_programDir = g_programDir;
    CGroupTransfer transfer;
    g_pGroupTransfer = &transfer;
    bool ok = true;
    for (int baud : {9600, 115200})
        ok = Bench(baud) && ok;
    g_pGroupTransfer = nullptr;
    SetFrameState(nullptr);
    return ok ? 0 : 1;
}
