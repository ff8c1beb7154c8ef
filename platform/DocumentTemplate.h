#pragma once
// The document template: makes the program's documents, new or from a file, and holds them until
// they are closed. Windows are not its business; the window side hangs its work on the hooks.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CDocument;

struct DocTemplateHooks {
    // Makes the window of a document that has just been created or opened; false fails the
    // command and the document is deleted.
    std::function<bool(CDocument& doc)> makeWindow;
    // Takes down the window of a document that is being closed, before the document is deleted.
    std::function<void(CDocument& doc)> closeWindow;
    // The document's title changed. May come before the document's window exists.
    std::function<void(CDocument& doc)> titleChanged;
    // A document was opened from or saved to path.
    std::function<void(const QString& path)> addToRecentFiles;
};

class CDocTemplate {
public:
    // Makes a document; null when none can be made.
    using DocumentFactory = std::function<CDocument*()>;

    explicit CDocTemplate(DocumentFactory factory);
    // Deletes the documents still open, without their window hooks.
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    void SetHooks(DocTemplateHooks hooks);

    // A new document (empty path) or the document of the file at path, with its window. Null when
    // it could not be made, created or opened; the document has reported why, and the documents
    // already open stay as they were.
    CDocument* OpenDocumentFile(const QString& path);

    // The open documents, oldest first.
    std::vector<CDocument*> Documents() const;
    CDocument* GetFirstDocument() const;

    // Asks every modified document whether to save it; false as soon as one stops the close.
    bool SaveAllModified();
    // Takes down the document's window and deletes the document; no prompt.
    void CloseDocument(CDocument* doc);
    void CloseAllDocuments();

    void AddToRecentFileList(const QString& path);

private:
    friend class CDocument;
    void OnTitleChanged(CDocument& doc);

    DocumentFactory m_factory;
    DocTemplateHooks m_hooks;
    std::vector<std::unique_ptr<CDocument>> m_documents;
};
