#pragma once
// The keypad emulation: a picture of the drive's keypad worked like the real one for one station.
// Every 100 ms it reads the status word, the command sources, the frequency limits and the
// monitor block; it shows a chosen monitor value on the LED display, four more on monitor lines,
// the direction and whether the drive takes its commands from the link. RUN and STOP/RESET set
// and clear the run bit in the command word read just before; the knob is turned by dragging and
// sends its frequency when the button is let go.
#include "KeypadGeometry.h"
#include "MonitorRequests.h"
#include "PolledDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class CKeyPadDlg;
}
class CFreqEdit;
class QComboBox;
class QLabel;

class CKeyPadDlg : public CPolledDialog {
    Q_OBJECT
public:
    enum ControlId {
        IDC_RUN = 1005,
        IDC_UP = 1006,
        IDC_STOP_RESET = 1007,
        IDC_DOWN = 1008,
        IDC_DISPLAY_ITEM = 1025,
        IDC_LINE_1 = 1026,       // to 1029
        IDC_STATION = 1074,
        IDC_FREQUENCY = 1084,
        IDC_LINE_TEXT_1 = 1085,  // to 1088
    };
    static constexpr int kLineCount = 4;

    explicit CKeyPadDlg(QWidget* parent = nullptr);
    ~CKeyPadDlg() override;

    void OnInitDialog() override;
    void OnTimer() override;
    // A left click or double click on the face.
    void OnLButtonDown(QPoint point);
    // A mouse move with the buttons and keys held.
    void OnMouseMove(QPoint point, bool leftButtonAlone);
    void OnRun();
    void OnStopReset();
    void OnUp();
    void OnDown();
    void OnDisplayItemChange(int index);
    void OnLineItemChange(int line, int index);
    void OnStationChange(int index);
    void OnFrequencyChange();

    // Tests stand in for the state of the left mouse button.
    void SetLeftButtonProbe(std::function<bool()> probe) { m_leftButtonDown = std::move(probe); }

    QWidget* Control(int id) const;
    CFreqEdit* FrequencyEntry() const;
    // The LED display's text of the displayed item, empty before the first monitor read.
    QString DisplayText() const;

    bool m_bPointerActive = false;
    bool m_bDragging = false;
    Keypad::Pointer m_pointer = Keypad::kPointerStart;
    bool m_bSyncKnob = true;
    const quint8* m_pMonitorData = nullptr;
    std::array<quint8, kMonitorReplyCapacity> m_monitorReply{};
    int m_station = 0;
    quint16 m_lowerLimit = 0;
    quint16 m_upperLimit = 0;
    quint16 m_freqSourceValue = 0;
    quint16 m_runSourceValue = 0;
    quint16 m_statusWord = 0;
    bool m_bFreqSourceComm = false;
    bool m_bRunSourceComm = false;
    int m_stationIndex = 0;
    int m_mainItem = 0;
    int m_lineItem[kLineCount] = {1, 2, 3, 4};
    QString m_freqText;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A read or write of the poll: false after its failure's effect (a link failure or a wrong
    // function code stops the poll with its message; any other result ends the tick quietly).
    bool PollStep(const MonitorReply& reply);
    // The drag's end: the entry's frequency goes to the drive; false when the tick ends here.
    bool SendDragFrequency();
    void PlaceKnob();
    void ApplyDrag(QPoint point);
    // RUN and STOP/RESET: the command word with the run bit set or cleared, when it is not already.
    void WriteRunBit(bool run);
    void RefreshLines();
    QComboBox* LineList(int line) const;
    QLabel* LineText(int line) const;

    std::unique_ptr<Ui::CKeyPadDlg> m_ui;
    std::function<bool()> m_leftButtonDown;
};
