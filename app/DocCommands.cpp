/*
 * Routes Save and Save As to the document, which must outlive this target.
 */
#include "DocCommands.h"

#include "CommandIds.h"
#include "M380Doc.h"

CDocCommands::CDocCommands(CM380Doc* document)
    : m_pDocument(document)
{
    OnCommand(ID_FILE_SAVE, [this] { m_pDocument->OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { m_pDocument->OnFileSaveAs(); });
}
