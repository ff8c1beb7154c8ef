// Opens and closes the graph watch and a group dialog as the user does, through their commands in
// the program's own frame with a new project, and reports what each opening leaves behind: the
// heap in use and the resident size after the openings, set beside the same figures after a few
// openings that fill the caches which fill only once.
//   bench_window_openings [--openings N]   (600 unless told)
#include "CommandHooks.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "MainFrm.h"
#include "ParamToolApp.h"
#include "WindowParts.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>

namespace {
constexpr int kWarmUpOpenings = 20;
constexpr double kGoalBytes = 2.0 * 1024 * 1024;

struct Memory {
    double heapBytes = 0;
    double residentBytes = 0;
};

Memory MemoryNow()
{
    Memory memory;
    const struct mallinfo2 info = mallinfo2();
    memory.heapBytes = double(info.uordblks + info.hblkhd);
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                memory.residentBytes = line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
        }
    }
    return memory;
}

// Runs the command, and closes the modal window it opens once that window has been shown and
// painted.
void OpenAndClose(const std::function<void()>& command)
{
    QTimer::singleShot(0, [] {
        QWidget* window = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            QCoreApplication::processEvents();
            dialog->reject();
        }
    });
    command();
    QCoreApplication::processEvents();
}

bool Measure(const char* what, int openings, const std::function<void()>& command)
{
    for (int i = 0; i < kWarmUpOpenings; ++i)
        OpenAndClose(command);
    malloc_trim(0);
    const Memory before = MemoryNow();
    for (int i = 0; i < openings; ++i)
        OpenAndClose(command);
    malloc_trim(0);
    const Memory after = MemoryNow();
    const double heap = after.heapBytes - before.heapBytes;
    const double resident = after.residentBytes - before.residentBytes;
    std::printf("%s, %d openings: heap %+.0f KB (%+.2f KB an opening), resident %+.0f KB\n", what, openings,
                heap / 1024, heap / 1024 / openings, resident / 1024);
    // The goal is set for 600 openings.
    const double allowed = kGoalBytes * openings / 600;
    const bool ok = heap < allowed && resident < allowed;
    std::printf("  %s (goal: under %.0f KB)\n", ok ? "within the goal" : "OVER THE GOAL", allowed / 1024);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    int openings = 600;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--openings") == 0)
            openings = std::max(1, std::atoi(argv[i + 1]));
    // The program's own profile is left alone.
    QTemporaryDir profile;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
    qputenv("XDG_CONFIG_HOME", profile.filePath(QStringLiteral("config")).toLocal8Bit());

    InstallWindowParts();
    CParamToolApp program;
    if (!program.InitInstance({})) {
        std::fprintf(stderr, "bench_window_openings: the program did not start (ResDll.rcc beside it?)\n");
        return 1;
    }
    CMainFrame* frame = program.Frame();
    frame->m_projectModel = 1205;
    QString capacity;
    frame->m_projectModelName = frame->ModelNameFromCode(1205, capacity);
    if (!program.DocTemplate()->OpenDocumentFile(QString())) {
        std::fprintf(stderr, "bench_window_openings: no new project\n");
        return 1;
    }
    QCoreApplication::processEvents();

    bool ok = Measure("graph watch", openings, [] { RunCommandHandler(ID_INV_GRAPH_WATCH); });
    ok = Measure("group dialog 00", openings, [] { RunGroupDialog(0); }) && ok;
    ok = Measure("group dialog 07", openings, [] { RunGroupDialog(7); }) && ok;
    program.ExitInstance(0);
    return ok ? 0 : 1;
}
