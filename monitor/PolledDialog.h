#pragma once
// A monitoring window that polls its drive every 100 ms while it is on screen: OnInitDialog
// starts the poll, hiding pauses it and showing again resumes it, and a poll that failed stays
// stopped until the next OnInitDialog.
#include <QBasicTimer>
#include <QDialog>

class CPolledDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;

    // Sets the window up and starts the poll (through StartPolling).
    virtual void OnInitDialog() = 0;
    // One poll.
    virtual void OnTimer() = 0;
    int exec() override;

    bool IsPolling() const { return m_pollTimer.isActive(); }

protected:
    explicit CPolledDialog(QWidget* parent);

    void StartPolling();
    // Stops the poll after a failure: only the next OnInitDialog polls again.
    void HaltPolling();
    // The poll stopped, by hiding or by a failure.
    virtual void OnPollStopped() {}

    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void StopPolling();

    QBasicTimer m_pollTimer;
    bool m_bPollHalted = false;
    bool m_bInitialised = false;
};
