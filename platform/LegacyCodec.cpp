#include "LegacyCodec.h"

#include "ResourceSet.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {
// iconv handles are not shareable between threads, and opening one costs far more than a short
// conversion: each thread keeps its own, one for each direction and code page.
class IconvCache {
public:
    IconvCache() = default;
    ~IconvCache()
    {
        for (const Entry& entry : m_entries)
            iconv_close(entry.handle);
    }
    IconvCache(const IconvCache&) = delete;
    IconvCache& operator=(const IconvCache&) = delete;

    // The handle, reset to its initial state; (iconv_t)-1 when the pair is not supported.
    iconv_t Get(const QByteArray& to, const QByteArray& from)
    {
        for (const Entry& entry : m_entries) {
            if (entry.to == to && entry.from == from) {
                iconv(entry.handle, nullptr, nullptr, nullptr, nullptr);
                return entry.handle;
            }
        }
        const iconv_t handle = iconv_open(to.constData(), from.constData());
        if (handle != kInvalid)
            m_entries.push_back({to, from, handle});
        return handle;
    }

    static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

private:
    struct Entry {
        QByteArray to;
        QByteArray from;
        iconv_t handle;
    };
    std::vector<Entry> m_entries;
};

iconv_t Handle(const QByteArray& to, const QByteArray& from)
{
    thread_local IconvCache cache;
    return cache.Get(to, from);
}

// The pages whose first 128 characters are ASCII, so that ASCII text needs no conversion.
bool AsciiCompatible(const QByteArray& codePage)
{
    for (const char* prefix : {"windows-", "cp125", "gb", "iso-8859-"}) {
        if (qstrnicmp(codePage.constData(), prefix, qstrlen(prefix)) == 0)
            return true;
    }
    return qstricmp(codePage.constData(), "utf-8") == 0;
}

bool IsAscii(const char* bytes, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

// Converts in; on an invalid or unconvertible sequence writes replacement and skips skipBytes of
// input.
QByteArray Convert(iconv_t cd, const QByteArray& in, const QByteArray& replacement, size_t skipBytes)
{
    QByteArray out;
    char buffer[4096];
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Taken before the append, which may allocate and so change errno.
        const int error = rc == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - dstLeft));
        if (rc != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): replace and move on.
        out.append(replacement);
        const size_t skip = std::min(skipBytes, srcLeft);
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}
} // namespace

QByteArray ToLegacy(const QString& text, const QByteArray& codePage)
{
    if (AsciiCompatible(codePage)) {
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            return text.toLatin1();
    }
    const iconv_t cd = Handle(codePage, "UTF-32LE");
    if (cd == IconvCache::kInvalid)
        return text.toLatin1();
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray in(reinterpret_cast<const char*>(ucs4.constData()), static_cast<int>(ucs4.size() * 4));
    return Convert(cd, in, QByteArray("?"), 4);
}

QString FromLegacy(const QByteArray& bytes, const QByteArray& codePage)
{
    if (AsciiCompatible(codePage) && IsAscii(bytes.constData(), bytes.size()))
        return QString::fromLatin1(bytes);
    const iconv_t cd = Handle("UTF-8", codePage);
    if (cd == IconvCache::kInvalid)
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(Convert(cd, bytes, QByteArray("\xEF\xBF\xBD"), 1));
}

bool LegacyCanHold(const QString& text)
{
    // A character the page cannot hold comes back as '?'.
    const QByteArray codePage = ResourceSet::CodePage();
    return FromLegacy(ToLegacy(text, codePage), codePage) == text;
}

QByteArray ToLegacy(const QString& text)
{
    return ToLegacy(text, ResourceSet::CodePage());
}

QString FromLegacy(const QByteArray& bytes)
{
    return FromLegacy(bytes, ResourceSet::CodePage());
}

