#pragma once
// The status monitor: a status page and a terminal page of one drive each, polled every 400 ms
// between Start and Stop. A hidden monitor stops both polls. It opens the control panel beside
// itself as a window it owns, unless a control panel opened it. Whether the shown page is polling
// stands beside the buttons; Start is enabled while a page is stopped, Stop while one polls.
#include "StatusPageDlg.h"
#include "TerminalPageDlg.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CMonitorStatusDlg;
}
class CMonitorControlDlg;

class CMonitorStatusDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId {
        IDC_STOP = 1076,
        IDC_START = 1080,
        IDC_SHOW_CONTROL = 1081,
        IDC_TAB = 1082,
    };

    explicit CMonitorStatusDlg(QWidget* parent = nullptr);
    ~CMonitorStatusDlg() override;

    // Names the tabs, hands both pages the station index and shows the status page.
    void OnInitDialog();
    int exec() override;

    void OnTabChange(int index);
    void OnStart();
    void OnStop();
    void OnShowControl();
    void OnCancel();
    // Shows the monitor as the modeless window of the control panel that owns it, against the
    // opener's right edge, with its own Show Control disabled.
    void ShowOwned(QWidget* opener);
    // Start, Stop and the poll caption after a page's poll started or stopped.
    void UpdatePollState();

    QWidget* Control(int id) const;
    CMonitorControlDlg* ControlWindow() const { return m_pControlDlg; }

    int m_stationIndex = 0;
    CMonitorControlDlg* m_pControlDlg = nullptr;
    CTerminalPageDlg m_terminalPage;
    CStatusPageDlg m_statusPage;

protected:
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::CMonitorStatusDlg> m_ui;
};
