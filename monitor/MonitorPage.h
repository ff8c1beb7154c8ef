#pragma once
// What the two pages of the status monitor share: a station list of their own, the 400 ms poll
// between the monitor's Start and Stop, and the flags that decide whether the lamps are drawn
// (from the first Start on; after a Stop or a failure the last values stay on the page).
#include "MonitorRequests.h"

#include <QBasicTimer>
#include <QWidget>

class CMonitorStatusDlg;
class QComboBox;

class CMonitorPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPollMs = 400;
    enum ControlId { IDC_STATION = 1025 };

    // Fills the station list, selects m_stationIndex and takes its station. Starts no timer.
    void OnInitDialog();
    void OnStationChange(int index);
    // Selects the page's own entry again (the tab came to the front).
    void SelectOwnStation();

    void Start();
    void Stop();
    // A failure stops the poll and leaves the flags as they are.
    void KillPollTimer() { m_pollTimer.stop(); }
    bool IsPolling() const { return m_pollTimer.isActive(); }

    // One poll of the page's registers.
    virtual void OnTimer() = 0;

    QComboBox* StationList() const { return m_stationList; }
    bool ShowsLamps() const { return m_bRunning || m_bStopped; }

    bool m_bRunning = false;
    bool m_bStopped = false;
    CMonitorStatusDlg* m_pParent = nullptr;
    int m_station = 0;
    int m_stationIndex = 0;

protected:
    explicit CMonitorPage(QWidget* parent);
    void BindStationList(QComboBox* list);
    void timerEvent(QTimerEvent* event) override;
    // Judges a poll's reply: a link failure stops both pages without a message, a wrong function
    // code stops this page with its message, any other failure changes nothing. True for a good
    // reply.
    bool Judge(const MonitorReply& reply);

private:
    QComboBox* m_stationList = nullptr;
    QBasicTimer m_pollTimer;
};
