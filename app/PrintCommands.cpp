/*
 * Connects the print commands to the active view. Each handler looks up the frame and its view
 * when the command runs, so without an active view the command does nothing.
 */
#include "PrintCommands.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "M380View.h"
#include "MainFrm.h"

namespace {
template <void (CM380View::*Command)()>
void OnActiveView()
{
    CMainFrame* frame = MainFrame();
    if (CM380View* view = frame ? frame->GetActiveView() : nullptr)
        (view->*Command)();
}
} // namespace

void RegisterPrintCommands()
{
    SetCommandHandler(ID_FILE_PRINT, OnActiveView<&CM380View::OnFilePrint>);
    SetCommandHandler(ID_FILE_PRINT_DIRECT, OnActiveView<&CM380View::OnFilePrintDirect>);
    SetCommandHandler(ID_FILE_PRINT_PREVIEW, OnActiveView<&CM380View::OnFilePrintPreview>);
    SetCommandHandler(ID_PRINT_TITLE, OnActiveView<&CM380View::OnPrintTitle>);
}
