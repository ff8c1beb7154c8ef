// The resource set loader on a set file as it may lie in the program directory: what it
// registers, and the string table, code page and translation it reads from there.
#include "FuzzSupport.h"
#include "LegacyCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QString g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/k740-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/k740-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    g_path = dir.filePath(QStringLiteral("ResDll.rcc"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(g_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    if (ResourceSet::Load(g_path)) {
        for (const unsigned id : ResourceSet::StringIds())
            LoadString(id);
        ToLegacy(QStringLiteral("K740 \u4E2D"));
        QFile bitmap(ResourceSet::BitmapPath(200));
        if (bitmap.open(QIODevice::ReadOnly))
            bitmap.readAll();
        ResourceSet::Unload();
    }
    return 0;
}
