/*
 * Wraps one document's view in a layout without margins and hands out the document that the view
 * holds.
 */
#include "ChildFrm.h"

#include "M380View.h"
#include "MainFrm.h"

#include <QVBoxLayout>

CChildFrame::CChildFrame(CM380Doc* document, QWidget* parent)
    : QWidget(parent)
    , m_docCommands(document)
    , m_pView(new CM380View(document, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pView);
}

CM380Doc* CChildFrame::GetActiveDocument() const
{
    return m_pView->GetDocument();
}

void CChildFrame::SetWindowText(const QString& title)
{
    setWindowTitle(title);
    // The main frame builds its caption anew; without one only this window's title changes.
    if (CMainFrame* frame = MainFrame())
        frame->OnUpdateFrameTitle();
}
