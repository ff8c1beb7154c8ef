/*
 * Computes the checksum bit by bit, without a table; a length of 0 returns the start value 0xFFFF.
 */
#include "ModbusCrc.h"

quint16 ModbusCrc16(quint32 length, const quint8* bytes)
{
    quint16 crc = 0xFFFF;
    for (quint32 i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}
