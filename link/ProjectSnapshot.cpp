/*
 * The constructor copies project state out of the frame and the document, and Restore writes the
 * same fields back. Both must cover the same members, or a field would stay changed after a
 * restore.
 */
#include "ProjectSnapshot.h"

#include "FrameState.h"

#include <algorithm>

CProjectSnapshot::CProjectSnapshot(const CFrameState& frame, const CM380Doc& document)
    : m_store(document)
    , m_initTable(document.m_initTable)
    , m_modified(document.IsModified())
    , m_projectModel(frame.m_projectModel)
    , m_projectModelName(frame.m_projectModelName)
{
    // The flags are copied as one run of kGroupCount * kParamsPerGroup elements, which relies on
    // the rows lying directly behind one another.
    std::copy(&document.m_changed[0][0], &document.m_changed[0][0] + kGroupCount * kParamsPerGroup, &m_changed[0][0]);
}

void CProjectSnapshot::Restore(CFrameState& frame, CM380Doc& document) const
{
    // The cast assigns only the CParamStore part, leaving the document's other members alone.
    static_cast<CParamStore&>(document) = m_store;
    document.m_initTable = m_initTable;
    std::copy(&m_changed[0][0], &m_changed[0][0] + kGroupCount * kParamsPerGroup, &document.m_changed[0][0]);
    document.SetModifiedFlag(m_modified);
    frame.m_projectModel = m_projectModel;
    frame.m_projectModelName = m_projectModelName;
}
