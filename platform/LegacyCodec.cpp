#include "LegacyCodec.h"

#include "ResourceSet.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {
// iconv handles are not shareable between threads; each call opens its own.
class Iconv {
public:
    Iconv(const char* to, const char* from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~Iconv()
    {
        if (valid())
            iconv_close(m_handle);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

// Converts in; on an invalid or unconvertible sequence writes replacement and skips skipBytes of
// input.
QByteArray Convert(Iconv& cd, const QByteArray& in, const QByteArray& replacement, size_t skipBytes)
{
    QByteArray out;
    std::vector<char> buffer(4096);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    while (srcLeft > 0) {
        char* dst = buffer.data();
        size_t dstLeft = buffer.size();
        const size_t rc = iconv(cd.handle(), &src, &srcLeft, &dst, &dstLeft);
        // Taken before the append, which may allocate and so change errno.
        const int error = rc == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer.data(), static_cast<int>(buffer.size() - dstLeft));
        if (rc != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): replace and move on.
        out.append(replacement);
        const size_t skip = std::min(skipBytes, srcLeft);
        src += skip;
        srcLeft -= skip;
        iconv(cd.handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}
} // namespace

QByteArray ToLegacy(const QString& text, const QByteArray& codePage)
{
    Iconv cd(codePage.constData(), "UTF-32LE");
    if (!cd.valid())
        return text.toLatin1();
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray in(reinterpret_cast<const char*>(ucs4.constData()), static_cast<int>(ucs4.size() * 4));
    return Convert(cd, in, QByteArray("?"), 4);
}

QString FromLegacy(const QByteArray& bytes, const QByteArray& codePage)
{
    Iconv cd("UTF-8", codePage.constData());
    if (!cd.valid())
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(Convert(cd, bytes, QByteArray("\xEF\xBF\xBD"), 1));
}

QByteArray ToLegacy(const QString& text)
{
    return ToLegacy(text, ResourceSet::CodePage());
}

QString FromLegacy(const QByteArray& bytes)
{
    return FromLegacy(bytes, ResourceSet::CodePage());
}

bool LegacyHolds(const QString& text)
{
    // A character the page cannot hold comes back as '?'.
    const QByteArray codePage = ResourceSet::CodePage();
    return FromLegacy(ToLegacy(text, codePage), codePage) == text;
}
