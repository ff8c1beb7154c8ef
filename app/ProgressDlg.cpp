#include "ProgressDlg.h"

#include "ui_ProgressDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>

namespace {
// The window system maps a shown window a moment later; no longer than this is waited for it.
constexpr int kShowWaitMs = 250;
// The template's layout: its width, the caption's width, the gap before the step label and the
// margin after it.
constexpr int kTemplateWidth = 297;
constexpr int kCaptionWidth = 137;
constexpr int kLabelGap = 7;
constexpr int kRightMargin = 3;

// A request to close a window while a command still holds the project and the link is refused.
class CloseRefusal : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};
} // namespace

CProgressDlg::CProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_ui(new Ui::CProgressDlg)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_stepText = m_ui->stepText;
    m_progress = m_ui->progress;
    setModal(false);
}

CProgressDlg::~CProgressDlg()
{
    delete m_ui;
}

void CProgressDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_caption = m_ui->captionText->text();
        return;
    }
    m_ui->captionText->setText(m_caption);
    FitCaption();
}

// The caption takes the width its text needs in this system's font; the step label and the bar
// move over and the window grows with it, never below the template's size.
void CProgressDlg::FitCaption()
{
    QLabel* caption = m_ui->captionText;
    QLabel* step = m_ui->stepText;
    const int captionWidth = std::max(kCaptionWidth, caption->fontMetrics().horizontalAdvance(caption->text()) + 4);
    caption->resize(captionWidth, caption->height());
    step->move(caption->x() + captionWidth + kLabelGap, step->y());
    const int width = std::max(kTemplateWidth, step->x() + step->width() + kRightMargin);
    setFixedSize(width, height());
    m_ui->border->resize(width, m_ui->border->height());
    m_progress->resize(width - 2 * m_progress->x(), m_progress->height());
}

void CProgressDlg::CenterWindow(QWidget* over)
{
    QRect area;
    if (over)
        area = over->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void CProgressDlg::ShowNow()
{
    show();
    setFocus();
    QElapsedTimer waited;
    waited.start();
    PaintNow();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kShowWaitMs) {
        QThread::msleep(2);
        PaintNow();
    }
}

// Read and Write keep the event loop waiting while they talk to the drive, so the window system
// gets the window's paints here; timers and the user's input wait until the command is done.
void CProgressDlg::PaintNow()
{
    repaint();
    CloseRefusal refusal;
    QCoreApplication::instance()->installEventFilter(&refusal);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(&refusal);
}

void CProgressDlg::SetRange(int low, int high)
{
    m_progress->setRange(low, high);
}

void CProgressDlg::SetPosition(int position)
{
    m_progress->setValue(position);
    if (isVisible())
        PaintNow();
}

void CProgressDlg::SetStepLabel(const QString& text)
{
    m_stepText->setText(text);
    if (isVisible())
        PaintNow();
}

void CProgressDlg::ShowTitle()
{
    UpdateData(false);
}

void CProgressDlg::Hide()
{
    hide();
}
