/*
 * Connects the drive commands to the program's windows. The command logic gets its dialogs as
 * callable members of a struct, so it can ask for a station or a password without knowing the
 * dialog classes. Each handler fetches the main frame, builds that struct afresh and runs its
 * command; without a frame nothing happens. The dialog callables return false on cancel, and their
 * outputs are then left untouched.
 */
#include "InvCommands.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "CommandProgressWindow.h"
#include "InvCommandWindows.h"
#include "InvReadCommand.h"
#include "InvWriteCommand.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "ModalRunner.h"
#include "ParamListCtrl.h"
#include "PasswordCommands.h"
#include "dialogs/CommParamDlg.h"
#include "dialogs/PasswordChangeDlg.h"
#include "dialogs/PasswordInputDlg.h"
#include "dialogs/PasswordSetDlg.h"
#include "dialogs/ReadStationDlg.h"
#include "dialogs/StationSelectDlg.h"
#include "dialogs/UnwrittenMotorParamDlg.h"

namespace {
// One window serves both Read and Write. Its static storage keeps the pointer handed out by
// CommandWindows valid for as long as a command runs.
CCommandProgressWindow g_progressWindow;

// Works for a dialog class that can be built without arguments and has an m_station member; an
// instance is made for each question.
template <class Dialog>
bool ChooseStation(int* station)
{
    Dialog dialog;
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
    *station = dialog.m_station;
    return true;
}

CM380View* ActiveView()
{
    CMainFrame* frame = MainFrame();
    return frame ? frame->GetActiveView() : nullptr;
}

InvCommandWindows CommandWindows(CM380Doc* document)
{
    InvCommandWindows windows;
    windows.chooseReadStation = ChooseStation<CReadStationDlg>;
    windows.chooseStation = ChooseStation<CStationSelectDlg>;
    // The document pointer is captured but followed only when the callable runs, so the document
    // must be there and alive at that moment.
    windows.showUnwrittenMotorParams = [document] {
        CUnwrittenMotorParamDlg dialog(document->m_motorParams);
        RunModal(dialog);
    };
    // The active view is looked up at each call instead of being captured, so a view closed during
    // the command is not used afterwards.
    windows.refreshGroupCells = [](int group) {
        if (CM380View* view = ActiveView())
            view->RefreshGroupCells(group);
    };
    windows.repaintList = [] {
        if (CM380View* view = ActiveView())
            view->m_pParamList->viewport()->update();
    };
    windows.progress = &g_progressWindow;
    return windows;
}

PasswordDialogs PasswordCommandDialogs()
{
    PasswordDialogs dialogs;
    dialogs.chooseStation = ChooseStation<CStationSelectDlg>;
    dialogs.enterNewPassword = [](QString* password) {
        CPasswordSetDlg dialog;
        if (RunModal(dialog) != QDialog::Accepted)
            return false;
        *password = dialog.m_password;
        return true;
    };
    dialogs.changePassword = [](QString* oldPassword, QString* newPassword) {
        CPasswordChangeDlg dialog;
        if (RunModal(dialog) != QDialog::Accepted)
            return false;
        *oldPassword = dialog.m_oldPassword;
        *newPassword = dialog.m_newPassword;
        return true;
    };
    dialogs.enterPassword = [](QString* password) {
        CPasswordInputDlg dialog;
        if (RunModal(dialog) != QDialog::Accepted)
            return false;
        *password = dialog.m_password;
        return true;
    };
    return dialogs;
}
} // namespace

void OnInvRead()
{
    if (CMainFrame* frame = MainFrame()) {
        // Fetched once, so the command and its motor parameter dialog work on the same document.
        CM380Doc* document = frame->GetActiveDocument();
        RunInvRead(*frame, document, CommandWindows(document));
    }
}

void OnInvWrite()
{
    if (CMainFrame* frame = MainFrame()) {
        CM380Doc* document = frame->GetActiveDocument();
        RunInvWrite(*frame, document, CommandWindows(document));
    }
}

void OnPasswordSet()
{
    if (CMainFrame* frame = MainFrame())
        RunPasswordSet(*frame, PasswordCommandDialogs());
}

void OnPasswordClear()
{
    if (CMainFrame* frame = MainFrame())
        RunPasswordClear(*frame, PasswordCommandDialogs());
}

void OnChangeCommParams()
{
    CCommParamDlg dialog;
    RunModal(dialog);
}

void RegisterInvCommands()
{
    SetCommandHandler(ID_INV_READ, OnInvRead);
    SetCommandHandler(ID_INV_WRITE, OnInvWrite);
    SetCommandHandler(ID_PASSWORD_SET, OnPasswordSet);
    SetCommandHandler(ID_PASSWORD_CLEAR, OnPasswordClear);
    SetCommandHandler(ID_COMM_PARAMETERS, OnChangeCommParams);
}
