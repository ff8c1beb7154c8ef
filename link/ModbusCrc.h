#pragma once
// CRC-16 of Modbus RTU frames: start 0xFFFF, reflected polynomial 0xA001. Frames carry it after
// their data, low byte first.
#include <QtGlobal>

quint16 ModbusCrc16(quint32 length, const quint8* bytes);
