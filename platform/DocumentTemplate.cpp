/*
 * Creates, owns and closes the open documents, and reaches windows and the recent-file list only
 * through optional hooks. A document joins the list once it has loaded and its window exists;
 * until then a local owner destroys it on any failure. Pointers given out are borrowed and end
 * with CloseDocument.
 */
#include "DocumentTemplate.h"

#include "Document.h"

#include <algorithm>

CDocTemplate::CDocTemplate(DocumentFactory factory)
    : m_factory(std::move(factory))
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::SetHooks(DocTemplateHooks hooks)
{
    m_hooks = std::move(hooks);
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path)
{
    std::unique_ptr<CDocument> doc(m_factory ? m_factory() : nullptr);
    if (!doc)
        return nullptr;
    // Set before loading, so that a title given during OnNewDocument or OnOpenDocument already
    // reaches the title hook.
    doc->m_pDocTemplate = this;
    if (path.isEmpty()) {
        if (!doc->OnNewDocument())
            return nullptr;
    } else {
        if (!doc->OnOpenDocument(path))
            return nullptr;
        // Path and recent-file entry follow only a successful open. The title hook therefore runs
        // before makeWindow and must cope with a document that has no window yet.
        doc->SetPathName(path);
        AddToRecentFileList(path);
    }
    if (m_hooks.makeWindow && !m_hooks.makeWindow(*doc))
        return nullptr;
    // The list holds owning pointers, so the returned address stays valid when the vector grows.
    m_documents.push_back(std::move(doc));
    return m_documents.back().get();
}

std::vector<CDocument*> CDocTemplate::Documents() const
{
    std::vector<CDocument*> docs;
    for (const auto& doc : m_documents)
        docs.push_back(doc.get());
    return docs;
}

CDocument* CDocTemplate::GetFirstDocument() const
{
    return m_documents.empty() ? nullptr : m_documents.front().get();
}

// Closes nothing and stops at the first document that refuses; those saved before it stay saved.
// CloseAllDocuments does not ask, so this has to run first if changes are to be kept.
bool CDocTemplate::SaveAllModified()
{
    for (const auto& doc : m_documents) {
        if (!doc->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseDocument(CDocument* doc)
{
    const auto it = std::find_if(m_documents.begin(), m_documents.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it == m_documents.end())
        return;
    // Out of the list first, so a window that closes the document again finds nothing to do.
    const std::unique_ptr<CDocument> closing = std::move(*it);
    m_documents.erase(it);
    // The document is still alive during the hook and is destroyed when this function returns.
    if (m_hooks.closeWindow)
        m_hooks.closeWindow(*closing);
}

void CDocTemplate::CloseAllDocuments()
{
    // Ends even if a hook closes further documents, since the list is checked anew each time and
    // each call removes its document before the hook runs.
    while (!m_documents.empty())
        CloseDocument(m_documents.back().get());
}

void CDocTemplate::AddToRecentFileList(const QString& path)
{
    if (m_hooks.addToRecentFiles)
        m_hooks.addToRecentFiles(path);
}

void CDocTemplate::OnTitleChanged(CDocument& doc)
{
    if (m_hooks.titleChanged)
        m_hooks.titleChanged(doc);
}
