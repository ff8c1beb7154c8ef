#pragma once
// What the parameter pages and the monitoring windows use of the frame beyond the frame state and
// the message, modal and chooser seams: the frame as a parent, the open project, its list, the
// number pad's place and the two small choices they share with the frame's own commands.
#include <QPointer>

class CM380Doc;
class CSmallKeyboardDlg;
class QLineEdit;
class QWidget;

// The number pad of the group dialog, kept by the project's view so that it outlives the dialog
// page it types into: the pad, the value edit it types into (set by the pages that track clicks)
// and that edit's selection at the last button release.
class CNumberPadState {
public:
    QPointer<CSmallKeyboardDlg> m_pSmallKeyboard;
    QPointer<QLineEdit> m_pKeyboardTarget;
    int m_keyboardSelStart = 0;
    int m_keyboardSelEnd = 0;
};

// The main window, the parent of the dialogs; null without one.
QWidget* FrameWindow();
// The project of the active view; null without one.
CM380Doc* ActiveProject();
// The number pad state of the active view; null without one.
CNumberPadState* ActiveNumberPad();
// Repaints the active view's parameter list (its change marks moved).
void RepaintParamList();
// Rewrites the set-value cells of a group's rows in the active view's list, when it shows them.
void RefreshListGroupValues(int group);

// Station Select: true with the chosen station, false on Cancel.
bool ChooseSelectStation(int* station);

// Export/Import Format: true with the chosen format, false on Cancel.
constexpr int kExportExcel = 0;
constexpr int kExportCsv = 1;
bool ChooseExportFormat(int* format);
