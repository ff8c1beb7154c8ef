#pragma once
// The status page of the status monitor: the state lamps of the status word, five monitor values
// and the current fault with its description, from the status block of its station.
#include "MonitorPage.h"

#include <QStringList>
#include <memory>

namespace Ui {
class CStatusPageDlg;
}

class CStatusPageDlg : public CMonitorPage {
    Q_OBJECT
public:
    explicit CStatusPageDlg(QWidget* parent = nullptr);
    ~CStatusPageDlg() override;

    void OnTimer() override;

    // What the page draws: set frequency, output frequency, current, voltage and DC voltage as
    // they stand in their boxes; the fault's short text and description (both empty for a code
    // the fault table lacks).
    QStringList ValueTexts() const;
    QString FaultShortText() const;
    QString FaultDescription() const;

    quint16 m_faultCode = 0;
    int m_values[5] = {};   // 0x2523 set frequency to 0x2527 output current
    quint16 m_statusWord = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::CStatusPageDlg> m_ui;
};
