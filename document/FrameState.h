#pragma once
// The state that the whole program shares through the main frame: link, stations, connection
// flags, the open project's model and path, the last error text, the graph channels and the
// automatic-refresh flags. The main window derives from it; code without widgets reaches it
// through FrameState().
#include "ParamStore.h"

#include <QString>
#include <list>
#include <memory>
#include <vector>

class CInverterLink;
class CProgressDlg;

// The registers of the frame's one-register readers, each with the message of its failures.
enum class OneRegister {
    RunSource, Param0002, Param0003, Param0005, Param0006,  // "Communication error!"
    SoftwareVersion, ModelCode, Probe252F,                  // the link's or the drive's text
    Param0104, Param0105, Param0106, Param0107, Param0108, Param0109, Param0200, Param0201,  // none
    Password,                                               // "Read parameter password error!"
    StatusWord                                              // the link's text or "Communication error!"
};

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

    // One-register readers of a station through Link() (defined with the link code): true with
    // the value stored; false with the output untouched, after the reader's message if it has one.
    bool ReadOne(OneRegister which, quint8 station, unsigned* value);
    bool ReadRunSource(quint8 station);                        // 00-02 into m_runSource
    bool ReadSoftwareVersion(quint8 station, float* version);  // 13-01 x 0.001
    bool ReadPasswordState(quint8 station, bool* locked);      // 13-07 reads 2: locked
    bool IsDriveRunning(quint8 station, bool* running);        // bit 0 of the status word

    // Reads groups 00 to 13 and F of m_readStation into g_pCurrentDoc, moving the progress
    // window; false at the first group that fails, its text in m_lastError, the window hidden.
    // Defined with the link code.
    bool ReadAllGroups();

    // The link object. The frame is its one owner: MakeLink makes it when there is none and
    // returns it, Link hands it out (null when there is none), DeleteLink closes and deletes it.
    // AdoptLink gives the frame a link made elsewhere (a test's own kind) in place of its own.
    // Defined with the link code.
    CInverterLink* MakeLink();
    CInverterLink* Link() const { return m_link.get(); }
    void AdoptLink(std::unique_ptr<CInverterLink> link);
    void DeleteLink();

    // Rebuilds the project tree for the display mode; nothing to rebuild without a window.
    virtual void BuildProjectTree() {}

    // Appends the stations of a station list text ("1,3,5-12"); false after its message, with
    // the list emptied. Defined with the link code.
    bool ParseStationList(std::vector<int>& stations, QString text);

    // The frame's timer handler: timer 1 is the link watch. Defined with the link code.
    void OnTimer(int id);
    // The window runs the link watch's timer; a frame without a window runs none.
    virtual void StartLinkWatchTimer(int periodMs) { (void)periodMs; }
    virtual void StopLinkWatchTimer() {}
    // Ends automatic refresh after a running pass has ended; a frame without a window runs no
    // pass, so only the flag is cleared.
    virtual void StopAutoRefresh() { m_bAutoRefresh = false; }

    int m_runSource = 0;
    int m_displayMode = 1;
    int m_bWriteSameModel = 1;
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
    // The pump-control values: 0 pressures with two decimals, any other value percentages.
    int m_pumpUnitPercent = 1;
    int m_baseFrequency = 0;
    double m_lastSampleTime = 0.0;
    std::list<double> m_graphTimes[4];
    QString m_lastError;
    CProgressDlg* m_pProgressDlg = nullptr;
    int m_bReading = 0;
    int m_bBusy = 0;
    // True while INV Read or INV Write runs. Their windows let events through, so the frame then
    // refuses drops, opens and closes that would pull the project away from under the command.
    bool m_bDriveCommand = false;
    int m_readStation = 1;
    QString m_stationText;
    std::vector<int> m_stationVersions;
    std::vector<int> m_stationModels;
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
    // The deleter comes with the link from the link code, so the frame needs no link type here.
    std::unique_ptr<CInverterLink, void (*)(CInverterLink*)> m_link{nullptr, nullptr};
    QString m_paneText[kPaneCount];
};

// The frame state of the program (the main frame once it exists).
CFrameState* FrameState();
// Registers the frame state; the main frame calls it when it is made and with null when it goes.
void SetFrameState(CFrameState* state);
// The open project's file; empty without a frame or for a project never saved.
QString OpenProjectPath();
