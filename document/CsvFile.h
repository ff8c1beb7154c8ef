#pragma once
// The line file of every CSV file the program writes and reads (parameter sets, curve data).
// Each line is written as its bytes and one zero byte; CR LF stands between two lines and nothing
// follows the last. There is no quoting: a comma always separates fields. Lines and fields are
// bytes of the legacy code page; their meaning belongs to the callers.
#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

class CCsvFile {
public:
    // Reading stops at this size: the program's CSV files hold a few hundred lines.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    // Works on a device that the caller has opened (unbuffered or not; no line-end translation).
    explicit CCsvFile(QIODevice& device);

    // Writes the lines in the file's format. False when the device takes fewer bytes than given.
    bool WriteLines(const QList<QByteArray>& lines);
    // Appends the lines of the rest of the device. False (nothing appended) when the device fails
    // or holds more than kMaxFileBytes.
    bool ReadLines(QList<QByteArray>& lines);

    // The fields joined with "," between each two; an empty list gives an empty text.
    static QByteArray JoinFields(const QList<QByteArray>& fields);
    // Appends the fields of line: a comma ends a field (empty ones too), zero bytes are dropped,
    // and the field after the last comma is appended only when it is not empty. Always true.
    static bool SplitFields(QByteArray line, QList<QByteArray>* fields);

    // The byte forms of WriteLines and ReadLines. A line read keeps its zero byte as its last
    // character; a CR ends a line, an LF is dropped, and a last line without text is dropped.
    static QByteArray LinesToBytes(const QList<QByteArray>& lines);
    static void BytesToLines(const QByteArray& bytes, QList<QByteArray>& lines);
    // The text of a line read back: what stands before its first zero byte.
    static QByteArray LineText(const QByteArray& line);

private:
    QIODevice& m_device;
};

enum class CsvFileResult { Ok, CannotOpen, TooLarge, WriteFailed };

// Reads a whole CSV file into lines (appended). A path that is not a regular file, cannot be read
// or is over kMaxFileBytes appends nothing.
CsvFileResult ReadCsvFile(const QString& path, QList<QByteArray>& lines);
// Writes the lines to path atomically: the file on disk is replaced only when every byte is written.
CsvFileResult WriteCsvFile(const QString& path, const QList<QByteArray>& lines);
