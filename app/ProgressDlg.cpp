#include "ProgressDlg.h"

#include "ui_ProgressDlg.h"

#include <QLabel>
#include <QProgressBar>

#include <QGuiApplication>
#include <QScreen>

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
    if (saveAndValidate)
        m_caption = m_ui->captionText->text();
    else
        m_ui->captionText->setText(m_caption);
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

void CProgressDlg::SetRange(int low, int high)
{
    m_progress->setRange(low, high);
}

void CProgressDlg::SetPosition(int position)
{
    m_progress->setValue(position);
}

void CProgressDlg::SetStepLabel(const QString& text)
{
    m_stepText->setText(text);
    m_stepText->repaint();
}

void CProgressDlg::ShowTitle()
{
    UpdateData(false);
}

void CProgressDlg::Hide()
{
    hide();
}
