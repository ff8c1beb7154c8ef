/*
 * Lays out request frames byte by byte in buffers that the caller owns and must make long enough.
 * Each builder writes station, function and words first and calls AppendCrc last, because the
 * checksum covers everything before it.
 */
#include "ModbusFrames.h"

#include "ModbusCrc.h"

namespace {
void PutWord(quint8* at, quint16 value)
{
    at[0] = quint8(value >> 8);
    at[1] = quint8(value & 0xFF);
}
} // namespace

quint16 AppendCrc(quint8* frame, quint32 length)
{
    const quint16 crc = ModbusCrc16(length, frame);
    frame[length] = quint8(crc & 0xFF);
    frame[length + 1] = quint8(crc >> 8);
    return crc;
}

quint32 BuildReadRequest(quint8 station, quint16 first, quint16 count, quint8* frame)
{
    frame[0] = station;
    frame[1] = kFuncReadHolding;
    PutWord(frame + 2, first);
    PutWord(frame + 4, count);
    AppendCrc(frame, 6);
    return kReadRequestLength;
}

quint32 BuildWriteSingleRequest(quint8 station, quint16 reg, quint16 value, quint8* frame)
{
    frame[0] = station;
    frame[1] = kFuncWriteSingle;
    PutWord(frame + 2, reg);
    PutWord(frame + 4, value);
    AppendCrc(frame, 6);
    return kWriteSingleLength;
}

quint32 BuildWriteMultipleRequest(quint8 station, quint16 first, const quint16* values, int count, quint8* frame)
{
    frame[0] = station;
    frame[1] = kFuncWriteMultiple;
    PutWord(frame + 2, first);
    PutWord(frame + 4, quint16(count));
    // The byte count is a single byte, so count may be at most 127. With 3 registers it is 6, the
    // CRC covers 7 + 6 = 13 bytes and the whole frame is 15 long.
    frame[6] = quint8(2 * count);
    for (int i = 0; i < count; ++i)
        PutWord(frame + 7 + 2 * i, values[i]);
    AppendCrc(frame, quint32(7 + 2 * count));
    return WriteMultipleRequestLength(count);
}
