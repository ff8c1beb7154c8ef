#pragma once
// The state that the whole program shares through the main frame: link, stations, connection
// flags, the open project's model and path, the last error text, the graph channels and the
// automatic-refresh flags. The main window derives from it; code without widgets reaches it
// through FrameState().
#include "ParamStore.h"

#include <QString>
#include <list>
#include <vector>

class CInverterLink;
class CProgressDlg;

class CFrameState {
public:
    CFrameState();
    virtual ~CFrameState();
    CFrameState(const CFrameState&) = delete;
    CFrameState& operator=(const CFrameState&) = delete;

    // Status panes 0..4: "File name:", "Version:", "Station Num:", "Model:" and the link state.
    static constexpr int kPaneCount = 5;
    void SetStatusPane(int pane, const QString& text);
    QString PaneText(int pane) const;

    // The file name part of m_projectPath after its last '/' or '\'; empty when it holds neither.
    QString GetProjectFileName() const;

    // Four graph channels back to "no display", 0.00 .. 10.00, and the graph station to 0.
    void ResetGraphChannels();

    // File choosers for project files; OK stores the path in m_projectPath and returns 1.
    int ChooseSavePath();
    int ChooseOpenPath();

    // Look-ups of the model and fault tables, called on the frame.
    QString ModelNameFromCode(int code, QString& capacity) const;
    QString FaultTextFromCode(int code, QString& shortText) const;

    // Rebuilds the project tree for the display mode; nothing to rebuild without a window.
    virtual void BuildProjectTree() {}

    int m_runSource = 0;
    int m_displayMode = 1;
    int m_bWriteMotorGroup = 1;
    bool m_bNetworkLink = true;
    int m_graphItem[4] = {0, 0, 0, 0};
    int m_graphStationIndex = 0;
    QString m_graphMax[4];
    QString m_graphMin[4];
    QString m_graphName[4];
    int m_refreshStation = -1;
    bool m_bAutoRefresh = false;
    std::vector<ParamGroup> m_compareResult;
    int m_currentGroup = -1;
    int m_projectModel = 1205;
    int m_baseFrequency = 0;
    double m_lastSampleTime = 0.0;
    std::list<double> m_graphTimes[4];
    QString m_lastError;
    CProgressDlg* m_pProgressDlg = nullptr;
    int m_bReading = 0;
    int m_bBusy = 0;
    int m_readStation = 1;
    QString m_stationText;
    std::vector<int> m_stationVersions;
    std::vector<int> m_stationModels;
    CInverterLink* m_pLink = nullptr;
    std::vector<int> m_stations;
    bool m_bConnected = false;
    QString m_projectPath;
    QString m_projectModelName;
    int m_linkModel = 0;
    QString m_linkModelName;
    QString m_programDir;

protected:
    // Called after a pane's text changed, so a window can repaint its status bar.
    virtual void OnStatusPaneChanged(int pane) { (void)pane; }

private:
    QString m_paneText[kPaneCount];
};

// The frame state of the program (the main frame once it exists).
CFrameState* FrameState();
// Registers the frame state; the main frame calls it when it is made and with null when it goes.
void SetFrameState(CFrameState* state);
