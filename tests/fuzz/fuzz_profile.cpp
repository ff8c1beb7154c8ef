// The profile as the program reads it at start: both recent-file lists and the link settings.
// The input is the profile file, written where the program looks for it.
#include "FuzzSupport.h"
#include "InverterLink.h"
#include "Profile.h"
#include "RecentFileList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir* g_home = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A settings directory of the target's own, in memory where the system has one.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/k740-fuzz-XXXXXX")
                                                                   : QDir::tempPath() + QStringLiteral("/k740-fuzz-XXXXXX");
    g_home = new QTemporaryDir(base);
    if (!g_home->isValid())
        std::abort();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_home->path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = Profile::FilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    CRecentFileList standard(1, QStringLiteral("Recent File List"), QStringLiteral("File%d"), 4, 40);
    standard.ReadList();
    CRecentFileList projects(1, QStringLiteral("My Recent File List"), QStringLiteral("MyFile%d"), 4, 40);
    projects.ReadList();
    for (int i = 0; i < 4; ++i) {
        standard.MenuText(i);
        projects.MenuText(i);
    }
    const CInverterLink link;
    if (link.ReplyAllowance() < 1 || link.ReplyAllowance() > 10000 || link.DataPort() < 1)
        std::abort();
    return 0;
}
