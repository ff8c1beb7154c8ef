/*
 * Moves a document between disk and memory through the derived class's Serialize, and asks about
 * unsaved changes before a close. Both directions work on a complete memory buffer, and success is
 * decided by the archive's failure state, as Serialize itself returns nothing. The modified flag
 * is cleared only after the whole operation has succeeded.
 */
#include "Document.h"

#include "BoundedFile.h"
#include "DocumentArchive.h"
#include "DocumentTemplate.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {
void ReportFile(unsigned id, const QString& path)
{
    ShowMessage(LoadString(id).replace(QLatin1String("%s"), path), MB_OK, MB_ICONWARNING);
}
} // namespace

CDocument::~CDocument() = default;

void CDocument::SetPathName(const QString& path)
{
    m_pathName = path;
    SetTitle(QFileInfo(path).fileName());
}

void CDocument::SetTitle(const QString& title)
{
    m_title = title;
    // A document made by hand has no template and just keeps the title.
    if (m_pDocTemplate)
        m_pDocTemplate->OnTitleChanged(*this);
}

bool CDocument::OnNewDocument()
{
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

// The path is not stored here; the template sets it after success. When Serialize fails, the
// document keeps whatever it had taken in by then, so the caller should discard it.
bool CDocument::OnOpenDocument(const QString& path)
{
    QByteArray bytes;
    switch (ReadBoundedFile(path, kMaxFileBytes, &bytes)) {
    case BoundedRead::Ok:
        break;
    case BoundedRead::TooLarge:
        ReportFile(IDS_DAMAGED, path);
        return false;
    case BoundedRead::CannotOpen:
    case BoundedRead::NotRegular:
        ReportFile(IDS_CANNOT_OPEN_DOCUMENT, path);
        return false;
    }
    ArchiveReader reader(bytes);
    CArchive ar(reader, path);
    Serialize(ar);
    if (ar.Failed()) {
        // An empty text means that the data ran out or the document gave no reason, so the general
        // message with the path is shown.
        if (ar.FailureText().isEmpty())
            ReportFile(IDS_DAMAGED, path);
        else
            ShowMessage(ar.FailureText(), MB_OK, MB_ICONWARNING);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    ArchiveWriter writer;
    CArchive ar(writer, path);
    // Serializing into memory first means a refusal by the document comes before the file is
    // touched.
    Serialize(ar);
    if (ar.Failed()) {
        if (ar.FailureText().isEmpty())
            ReportFile(IDS_CANNOT_SAVE, path);
        else
            ShowMessage(ar.FailureText(), MB_OK, MB_ICONWARNING);
        return false;
    }
    QSaveFile file(path);
    // The order matters: data goes to a temporary file, and only commit puts it in place of the
    // old one. After a failed open or a short write commit is not reached, and the temporary file
    // is dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.Data()) != writer.Data().size() || !file.commit()) {
        ReportFile(IDS_CANNOT_SAVE, path);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    switch (ShowMessage(SaveModifiedPrompt(), MB_YESNOCANCEL, MB_ICONINFORMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    // Any answer other than Yes or No keeps the document open.
    default:
        return false;
    }
}
