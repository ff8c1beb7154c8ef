#pragma once
// What the two pages of the status monitor share: a station list of their own, the 400 ms poll
// between the monitor's Start and Stop, and the flags that decide whether the lamps are drawn
// (from the first Start on; after a Stop or a failure the last values stay on the page). A page
// that is not polling draws its values and lamps dimmed, so that a frozen value never looks live.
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
    void KillPollTimer();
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

signals:
    // The poll started or stopped.
    void PollStateChanged();

protected:
    explicit CMonitorPage(QWidget* parent);
    // The opacity of the lamps and the pen of the values: full and as given while polling, dimmed
    // and grey while not.
    qreal LampOpacity() const;
    QColor ValueColor(const QColor& live) const;
    void BindStationList(QComboBox* list);
    void timerEvent(QTimerEvent* event) override;
    // Judges a poll's reply: a link failure stops both pages without a message, a wrong function
    // code stops this page with its message, any other failure changes nothing. True for a good
    // reply.
    bool Judge(const MonitorReply& reply);

private:
    void PollChanged();

    QComboBox* m_stationList = nullptr;
    QBasicTimer m_pollTimer;
};
