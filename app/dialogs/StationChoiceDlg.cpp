/*
 * Fills a list with the frame's stations and turns the chosen text back into a number. A derived
 * constructor must call BindStationList before exec, whose OnInitDialog uses m_list.
 */
#include "StationChoiceDlg.h"

#include "FrameState.h"
#include "LeadingNumber.h"

#include <QComboBox>

CStationChoiceDlg::CStationChoiceDlg(int initialStation, QWidget* parent)
    : QDialog(parent)
    , m_station(initialStation)
{
}

void CStationChoiceDlg::BindStationList(QComboBox* list)
{
    m_list = list;
}

void CStationChoiceDlg::OnInitDialog()
{
    m_list->clear();
    if (const CFrameState* frame = FrameState()) {
        for (int station : frame->m_stations)
            m_list->addItem(QString::number(station));
    }
    // Without a frame or stations the list stays empty, and -1 selects nothing.
    m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
}

void CStationChoiceDlg::OnOK()
{
    m_station = LeadingInt(m_list->currentText());
    QDialog::accept();
}

int CStationChoiceDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
