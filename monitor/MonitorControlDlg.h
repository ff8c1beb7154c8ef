#pragma once
// The control panel: run commands and the frequency command for one drive station. It polls the
// command word every 100 ms while it is on screen, to show the jog bits on the jog buttons, and
// opens the status monitor and the graph watch beside itself as windows it owns.
//
// Every command-word change is a read-modify-write of the word, except the jogs: they toggle their
// bit in the word of the last successful poll (or of the panel's last write, which the drive
// echoed). Before the first successful poll, and after a failed one, a jog sends nothing.
#include "MonitorRequests.h"
#include "PolledDialog.h"

#include <QString>
#include <memory>

namespace Ui {
class CMonitorControlDlg;
}
class CMonitorStatusDlg;

class CMonitorControlDlg : public CPolledDialog {
    Q_OBJECT
public:
    enum ControlId {
        IDC_RUN = 1075,
        IDC_STOP = 1076,
        IDC_FWD = 1077,
        IDC_REV = 1078,
        IDC_ABNORMAL = 1079,
        IDC_FAULT_RESET = 1080,
        IDC_JOG_FORWARD = 1081,
        IDC_SET = 1082,
        IDC_GRAPH = 1089,
        IDC_FREQUENCY = 1177,
        IDC_JOG_REVERSE = 1468,
        IDC_SHOW_STATUS = 1474,
        IDC_STATION = 1477,
    };
    static constexpr quint16 kNotPolled = 0xFFFF;
    // The entry refuses values above this; the drive's limits are checked by Set.
    static constexpr double kEntryMaximum = 1200.0;

    explicit CMonitorControlDlg(QWidget* parent = nullptr);
    ~CMonitorControlDlg() override;

    // Fills the station list, shows the frequency text and starts the poll.
    void OnInitDialog() override;
    void OnTimer() override;
    void OnCommandButton(int id);   // RUN to Fault Reset
    void OnJogForward();
    void OnJogReverse();
    void OnSet();
    void OnFrequencyChange();
    void OnStationChange(int index);
    void OnShowStatus();
    void OnGraph();
    void OnCancel();
    // Shows the panel as the modeless window of the status monitor that owns it, against the
    // opener's right edge, with its own Show Status disabled.
    void ShowOwned(QWidget* opener);

    // 00-12 and 00-13 of the station; false after the outcome's message.
    bool ReadFrequencyLimits(quint16& upper, quint16& lower);

    QWidget* Control(int id) const;
    CMonitorStatusDlg* StatusWindow() const { return m_pStatusDlg; }

    QDialog* m_pGraphDlg = nullptr;
    CMonitorStatusDlg* m_pStatusDlg = nullptr;
    quint16 m_jogReverseState = kNotPolled;
    quint16 m_jogForwardState = kNotPolled;
    quint16 m_lastControlWord = kNotPolled;
    int m_stationIndex = 0;
    int m_station = 0;
    QString m_freqText = QStringLiteral("50.00");

protected:
    void reject() override;
    // The word of a stopped poll is not known any more.
    void OnPollStopped() override;

private:
    // Writes the word to the command word; on success it is the word the drive now holds.
    void WriteControlWord(quint16 word);
    void JogToggle(quint16 state, quint16 bit);

    std::unique_ptr<Ui::CMonitorControlDlg> m_ui;
    bool m_bWordKnown = false;   // m_lastControlWord holds what the drive reported
};
