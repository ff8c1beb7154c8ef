/*
 * Forwards progress calls to the main frame's window, looked up anew each time, so a call without
 * one does nothing. ShowPlaced brings the window up; the other calls act on it whether or not it
 * is visible.
 */
#include "CommandProgressWindow.h"

#include "MainFrm.h"
#include "ProgressDlg.h"

namespace {
CProgressDlg* Window()
{
    CMainFrame* frame = MainFrame();
    return frame ? frame->m_pProgressDlg : nullptr;
}
} // namespace

bool CCommandProgressWindow::IsVisible() const
{
    const CProgressDlg* window = Window();
    return window && window->isVisible();
}

void CCommandProgressWindow::ShowPlaced(const QString& title)
{
    CProgressDlg* window = Window();
    if (!window)
        return;
    const QRect frame = MainFrame()->frameGeometry();
    // For a frame of 1200 by 800 at (100, 50) this gives x = 100 + 400 = 500 and y = 50 + 800 -
    // 160 = 690.
    window->move(frame.x() + frame.width() / 3, frame.y() + frame.height() - frame.height() / 5);
    // This only stores the caption; ShowTitle puts it into the window.
    window->m_caption = title;
    window->ShowNow();
}

void CCommandProgressWindow::SetRange(int low, int high)
{
    if (CProgressDlg* window = Window())
        window->SetRange(low, high);
}

void CCommandProgressWindow::SetPosition(int position)
{
    if (CProgressDlg* window = Window())
        window->SetPosition(position);
}

void CCommandProgressWindow::SetStepLabel(const QString& text)
{
    if (CProgressDlg* window = Window())
        window->SetStepLabel(text);
}

void CCommandProgressWindow::ShowTitle()
{
    if (CProgressDlg* window = Window())
        window->ShowTitle();
}

void CCommandProgressWindow::Hide()
{
    if (CProgressDlg* window = Window())
        window->Hide();
}
