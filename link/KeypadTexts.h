#pragma once
// The keypad's texts of a display item: the monitor line ("50.00 Hz", "311 V") and the number
// alone on the LED display ("50.00", "311"). A register is always unsigned: items of scale 1 show
// it with "%d", the others scaled with their decimals. Item 0 and unknown items give "".
#include <QString>
#include <QtGlobal>

QString KeypadLineText(int item, quint16 raw);
QString KeypadDisplayText(int item, quint16 raw);
// The register of an item in a monitor-block reply (37 bytes); 0 for item 0.
quint16 MonitorBlockRegister(const quint8* reply, int item);
