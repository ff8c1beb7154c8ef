#pragma once
// Little-endian binary archives for the program's file formats: 32-bit integers and texts stored
// as a signed 32-bit byte count followed by the bytes in the legacy code page.
#include <QByteArray>
#include <QString>
#include <cstdint>

class ArchiveWriter {
public:
    void WriteInt32(int32_t value);
    void WriteBytes(const QByteArray& bytes);
    // Count and bytes of the text in the legacy code page.
    void WriteText(const QString& text);

    const QByteArray& Data() const { return m_data; }

private:
    QByteArray m_data;
};

// Reads from a byte buffer. Every read past the end, or of a text whose count is negative or
// larger than allowed, puts the reader in its failed state; reads then return 0 or empty texts.
class ArchiveReader {
public:
    explicit ArchiveReader(QByteArray data);

    int32_t ReadInt32();
    QByteArray ReadBytes(int count);
    QString ReadText(int maxBytes = 65536);

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos >= m_data.size(); }
    int Position() const { return m_pos; }
    int Remaining() const { return m_data.size() - m_pos; }

private:
    bool Take(int count, const char** out);

    QByteArray m_data;
    int m_pos = 0;
    bool m_ok = true;
};
