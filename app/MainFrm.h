#pragma once
// The main window. It holds the shared frame state and shows it: status panes, menus, toolbar and
// the docked project window.
#include "FrameState.h"

#include <QMainWindow>
#include <array>

class QLabel;

class CMainFrame : public QMainWindow, public CFrameState {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Widths of the five status panes for a client area w pixels wide.
    static std::array<int, kPaneCount> PaneWidths(int clientWidth);

    QLabel* StatusPaneLabel(int pane) const;

protected:
    void OnStatusPaneChanged(int pane) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateStatusBar();
    void LayOutStatusPanes();

    std::array<QLabel*, kPaneCount> m_paneLabels{};
};

// The main frame, on the user-interface thread; null before it is made and after it is gone.
CMainFrame* MainFrame();
