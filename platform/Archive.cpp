/*
 * Turns integers and texts into a little-endian byte buffer and back. The reader moves one
 * position through its data, and its reads all go through Take, so the first failure sticks and a
 * caller can read a whole record before asking Ok once.
 */
#include "Archive.h"

#include "LegacyCodec.h"

void ArchiveWriter::WriteInt32(int32_t value)
{
    // Shifting the unsigned copy gives defined bytes for negative values too: -2 is stored as FE
    // FF FF FF.
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        m_data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ArchiveWriter::WriteBytes(const QByteArray& bytes)
{
    m_data.append(bytes);
}

void ArchiveWriter::WriteText(const QString& text)
{
    const QByteArray bytes = ToLegacy(text);
    // The count is of converted bytes, which can differ from the number of characters.
    WriteInt32(static_cast<int32_t>(bytes.size()));
    m_data.append(bytes);
}

ArchiveReader::ArchiveReader(QByteArray data)
    : m_data(std::move(data))
{
}

bool ArchiveReader::Take(int count, const char** out)
{
    // Comparing with the remaining bytes avoids adding count to the position, which could overflow
    // for a huge count.
    if (!m_ok || count < 0 || count > Remaining()) {
        m_ok = false;
        return false;
    }
    *out = m_data.constData() + m_pos;
    m_pos += count;
    return true;
}

int32_t ArchiveReader::ReadInt32()
{
    const char* p = nullptr;
    if (!Take(4, &p))
        return 0;
    uint32_t v = 0;
    // Without the unsigned char step a byte of 0x80 or more could be sign-extended and spoil the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return static_cast<int32_t>(v);
}

QByteArray ArchiveReader::ReadBytes(int count)
{
    const char* p = nullptr;
    if (!Take(count, &p))
        return QByteArray();
    return QByteArray(p, count);
}

QString ArchiveReader::ReadText(int maxBytes)
{
    const int32_t count = ReadInt32();
    if (!m_ok)
        return QString();
    if (count < 0 || count > maxBytes) {
        m_ok = false;
        return QString();
    }
    const QByteArray bytes = ReadBytes(count);
    return m_ok ? FromLegacy(bytes) : QString();
}
