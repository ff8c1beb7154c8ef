#pragma once
// The terminal page of the status monitor: the lamps of the inputs S1 to S4 and of the relay R1,
// from the terminal word of its station.
#include "MonitorPage.h"

#include <QRect>
#include <memory>

namespace Ui {
class CTerminalPageDlg;
}

class CTerminalPageDlg : public CMonitorPage {
    Q_OBJECT
public:
    // The strip of terminal lamps, repainted after each read.
    static constexpr QRect kLampStrip{QPoint(249, 311), QPoint(468, 349)};

    explicit CTerminalPageDlg(QWidget* parent = nullptr);
    ~CTerminalPageDlg() override;

    void OnTimer() override;

    int m_terminalWord = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::CTerminalPageDlg> m_ui;
};
