/*
 * Turns the frame's connected stations into list entries and reads a station number back from the
 * selected entry's text.
 */
#include "MonitorStations.h"

#include "FrameState.h"
#include "LeadingNumber.h"

#include <QComboBox>
#include <QSignalBlocker>

int FillStationList(QComboBox* list, int index)
{
    // Clearing, filling and selecting would each signal an index change; callers take the station
    // from the return value instead.
    const QSignalBlocker quiet(list);
    list->clear();
    if (const CFrameState* frame = FrameState())
        for (int station : frame->m_stations)
            list->addItem(QString::number(station));
    // Adding to an empty list selects entry 0 by itself, so an index out of range needs the
    // explicit -1.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    return SelectedStation(list);
}

int SelectedStation(const QComboBox* list)
{
    return LeadingInt(list->currentText());
}
