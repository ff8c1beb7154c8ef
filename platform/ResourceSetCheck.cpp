/*
 * Walks the tree of a binary Qt resource file from its root and accepts the file only if the nodes
 * reached, their names (the root's aside) and their data blocks lie inside the bytes. Node numbers
 * wait in a pending list, which folders refill with their children. Offsets are tested with Holds
 * before the bytes there are read, since U32 and U16 test nothing themselves.
 */
#include "ResourceSetCheck.h"

#include <QtEndian>
#include <vector>

namespace {
constexpr quint16 kCompressedZlib = 0x01;
constexpr quint16 kDirectory = 0x02;
constexpr quint16 kCompressedZstd = 0x04;

class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    // True when [at, at + length) lies within the file.
    bool Holds(quint64 at, quint64 length) const
    {
        // Subtracting after the first test avoids the wrap that at + length could have. In a file
        // of 100 bytes, at 90 with length 11 fails, as only 10 bytes are left.
        const auto size = quint64(m_bytes.size());
        return at <= size && length <= size - at;
    }
    quint32 U32(quint64 at) const { return qFromBigEndian<quint32>(m_bytes.constData() + at); }
    quint16 U16(quint64 at) const { return qFromBigEndian<quint16>(m_bytes.constData() + at); }

private:
    const QByteArray& m_bytes;
};
} // namespace

bool IsWellFormedResourceSet(const QByteArray& bytes)
{
    const Reader in(bytes);
    if (!in.Holds(0, 20) || !bytes.startsWith("qres"))
        return false;
    const quint32 version = in.U32(4);
    if (version < 1 || version > 3)
        return false;
    const quint64 tree = in.U32(8);
    const quint64 data = in.U32(12);
    const quint64 names = in.U32(16);
    if (version >= 3 && !in.Holds(0, 24))
        return false;
    const quint64 nodeSize = version >= 2 ? 22 : 14;
    if (!in.Holds(tree, nodeSize))
        return false;
    // The most nodes that fit between tree and the end of the file, not a stored count: 880 bytes
    // of 22-byte nodes give 40.
    const quint64 nodeCount = (quint64(bytes.size()) - tree) / nodeSize;
    // The lookup takes the root for a folder, whatever it says.
    if (!(in.U16(tree + 4) & kDirectory))
        return false;

    // Every node reached from the root, and each only once: children stand after their folder.
    std::vector<quint64> pending{0};
    std::vector<bool> seen(nodeCount, false);
    while (!pending.empty()) {
        const quint64 node = pending.back();
        pending.pop_back();
        const quint64 at = tree + node * nodeSize;
        if (node >= nodeCount || seen[node] || !in.Holds(at, nodeSize))
            return false;
        seen[node] = true;
        const quint16 flags = in.U16(at + 4);
        if (node != 0) {
            // A name is a six-byte head, starting with its length in UTF-16 units, then the units:
            // length 3 takes 12 bytes.
            const quint64 name = names + in.U32(at);
            if (!in.Holds(name, 6) || !in.Holds(name + 6, quint64(in.U16(name)) * 2))
                return false;
        }
        if (flags & kDirectory) {
            const quint64 count = in.U32(at + 6);
            // Children must have higher numbers than their folder, so the walk cannot circle; a
            // child claimed by two folders fails at seen.
            const quint64 first = in.U32(at + 10);
            if (count > 0 && (first <= node || first >= nodeCount || count > nodeCount - first))
                return false;
            for (quint64 child = first; child < first + count; ++child)
                pending.push_back(child);
            continue;
        }
        if ((flags & kCompressedZstd) && version < 3)
            return false;
        const quint64 block = data + in.U32(at + 10);
        if (!in.Holds(block, 4) || !in.Holds(block + 4, in.U32(block)))
            return false;
        // A zlib block starts with its inflated size.
        if ((flags & kCompressedZlib) && in.U32(block) < 4)
            return false;
    }
    return true;
}
