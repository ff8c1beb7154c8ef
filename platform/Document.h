#pragma once
// The document side of the document framework: path, title, modified flag, the save prompt, and
// the file open and save routines around the document's Serialize. No widgets: messages go
// through ShowMessage, windows hang on the document template's hooks.
#include <QString>

class CArchive;
class CDocTemplate;

class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Sets the path and makes its file name the title.
    void SetPathName(const QString& path);
    const QString& GetTitle() const { return m_title; }
    // Sets the title and tells the template, which tells the document's window.
    void SetTitle(const QString& title);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // The template that made the document; null for a document made by hand.
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // A new, empty document: no path, not modified.
    virtual bool OnNewDocument();
    // Reads the whole file and hands it to Serialize. A file that cannot be read or that
    // Serialize refuses is reported and gives false; the modified flag is cleared on success.
    virtual bool OnOpenDocument(const QString& path);
    // Serializes the document and replaces the file atomically: a failure is reported, gives
    // false and leaves any old file as it was. The modified flag is cleared on success.
    virtual bool OnSaveDocument(const QString& path);
    // Before the document closes: a modified document asks Yes/No/Cancel. Yes saves, and a save
    // that fails or is cancelled stops the close; No closes; Cancel stops. True lets the close go on.
    virtual bool SaveModified();

    virtual void Serialize(CArchive& ar) = 0;

    // Files larger than this are not read.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

protected:
    // The question of SaveModified.
    virtual QString SaveModifiedPrompt() const = 0;
    // The save of SaveModified's Yes; false when it failed or was cancelled.
    virtual bool DoFileSave() = 0;

private:
    friend class CDocTemplate;

    CDocTemplate* m_pDocTemplate = nullptr;
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
};
