#pragma once
// The station list of a monitoring window: the connected stations as "%d" in list order.
class QComboBox;

// Fills the list, selects entry index (none when it is out of range) and returns the station
// number in the selected entry's text (0 without one).
int FillStationList(QComboBox* list, int index);
// The station number in the selected entry's text, 0 without one.
int SelectedStation(const QComboBox* list);
