// The frame's link object: made, handed out and deleted only here.
#include "FrameState.h"
#include "InverterLink.h"

namespace {
void DeleteClosed(CInverterLink* link)
{
    link->Close();
    delete link;
}
} // namespace

CInverterLink* CFrameState::MakeLink()
{
    if (!m_link)
        m_link = {new CInverterLink, &DeleteClosed};
    return m_link.get();
}

void CFrameState::AdoptLink(std::unique_ptr<CInverterLink> link)
{
    m_link = {link.release(), &DeleteClosed};
}

void CFrameState::DeleteLink()
{
    m_link.reset();
}
