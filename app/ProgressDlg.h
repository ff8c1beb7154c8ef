#pragma once
// The modeless progress window of Read, Write and Compare: a caption, the current step and a bar.
// It has no title bar and is hidden when made. The transfers drive it as their ITransferProgress.
#include "TransferProgress.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
namespace Ui {
class CProgressDlg;
}

class CProgressDlg : public QDialog, public ITransferProgress {
    Q_OBJECT
public:
    explicit CProgressDlg(QWidget* parent = nullptr);
    ~CProgressDlg() override;

    // Exchanges m_caption with its static: false puts the member into the window, true reads it.
    void UpdateData(bool saveAndValidate = true);
    // Centres the window over the widget (the screen without one).
    void CenterWindow(QWidget* over);
    // Shows the window with the focus and waits, briefly, until it is on screen and painted.
    void ShowNow();

    void SetRange(int low, int high) override;
    void SetPosition(int position) override;
    void SetStepLabel(const QString& text) override;
    void ShowTitle() override;
    void Hide() override;

    QLabel* m_stepText;
    QProgressBar* m_progress;
    QString m_caption;

private:
    // Paints the window and hands the paint to the window system.
    void PaintNow();
    void FitCaption();

    Ui::CProgressDlg* m_ui;
};
