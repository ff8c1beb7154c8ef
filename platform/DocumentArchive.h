#pragma once
// The archive a document's Serialize works on: the binary writer when the document is saved, the
// reader over the whole file when it is opened, with the file's path and the failure the document
// found. A failed archive makes the open or save fail, and nothing is written.
#include "Archive.h"

#include <QString>

class CArchive {
public:
    CArchive(ArchiveWriter& writer, QString filePath)
        : m_writer(&writer)
        , m_filePath(std::move(filePath))
    {
    }
    CArchive(ArchiveReader& reader, QString filePath)
        : m_reader(&reader)
        , m_filePath(std::move(filePath))
    {
    }

    bool IsStoring() const { return m_writer != nullptr; }
    ArchiveWriter& Writer() { return *m_writer; }
    ArchiveReader& Reader() { return *m_reader; }
    const QString& FilePath() const { return m_filePath; }

    // Marks the archive failed. The framework shows message, or its own text for a damaged file
    // when message is empty.
    void Fail(const QString& message = QString())
    {
        m_failed = true;
        m_failureText = message;
    }
    // Failed by the document, or read past the end of the file.
    bool Failed() const { return m_failed || (m_reader && !m_reader->Ok()); }
    const QString& FailureText() const { return m_failureText; }

private:
    ArchiveWriter* m_writer = nullptr;
    ArchiveReader* m_reader = nullptr;
    QString m_filePath;
    bool m_failed = false;
    QString m_failureText;
};
