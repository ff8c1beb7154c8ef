#pragma once
// The view of the open project inside its project window: the parameter list of the project,
// filled by display mode and shown group, and the commands that act on the shown project.
#include "CmdTarget.h"

#include <QWidget>

class CM380Doc;
class CParamListCtrl;

class CM380View : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    explicit CM380View(CM380Doc* document, QWidget* parent = nullptr);

    CM380Doc* GetDocument() const { return m_pDocument; }

    // Once the project is created or opened: fills the list, focuses it and selects row 0.
    void OnInitialUpdate();
    // Rebuilds the list for the frame's display: the simple group in the simplified display
    // (which makes it the current group), else the current group or, for -1, groups 00 to 13.
    void FillList();
    // Rebuilds the list with that group alone, whatever the current group says.
    void FillListGroup(int group);
    // Rewrite the set-value cells (and with Cells the default cells) of a group's rows, when the
    // group is shown.
    void RefreshGroupValues(int group);
    void RefreshGroupCells(int group);
    // A double-click on the list at that point of its viewport: opens the group dialog on the
    // parameter's group at its list position, and marks the project modified on OK.
    void OnLButtonDblClk(const QPoint& pos);

    // File Close: the save prompt, then the project window, the tree and the project's panes go.
    void OnFileClose();
    // Parameter Select: the simplified or the complete list.
    void OnParameterSelect();

    // Ends automatic refresh before the project or the program closes.
    void StopAutoRefresh();

    CParamListCtrl* m_pParamList;

private:
    void RegisterCommands();
    void AppendGroupRows(int group);
    void RefreshGroup(int group, bool withDefaults);

    CM380Doc* m_pDocument;
};
