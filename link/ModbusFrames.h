#pragma once
// The Modbus RTU requests the program sends and the replies it reads. Register numbers, counts and
// values go high byte first; the CRC of the preceding bytes follows, low byte first.
#include <QtGlobal>

constexpr quint8 kFuncReadHolding = 0x03;
constexpr quint8 kFuncWriteSingle = 0x06;
constexpr quint8 kFuncWriteMultiple = 0x10;

// Station 0 addresses every drive on the line; no drive answers it.
constexpr quint8 kBroadcastStation = 0;

constexpr quint32 kReadRequestLength = 8;
constexpr quint32 kWriteSingleLength = 8;
constexpr quint32 kWriteReplyLength = 8;
constexpr quint32 ReadReplyLength(int count) { return quint32(5 + 2 * count); }
constexpr quint32 WriteMultipleRequestLength(int count) { return quint32(9 + 2 * count); }

// Appends the CRC of the first length bytes at frame[length] and frame[length + 1]; returns it.
quint16 AppendCrc(quint8* frame, quint32 length);

// Each lays out its request in frame, with the CRC, and returns the frame's length.
quint32 BuildReadRequest(quint8 station, quint16 first, quint16 count, quint8* frame);
quint32 BuildWriteSingleRequest(quint8 station, quint16 reg, quint16 value, quint8* frame);
quint32 BuildWriteMultipleRequest(quint8 station, quint16 first, const quint16* values, int count, quint8* frame);

// Register i of a function-0x03 reply.
inline quint16 ReplyRegister(const quint8* reply, int i)
{
    return quint16(reply[3 + 2 * i] * 256 + reply[4 + 2 * i]);
}

// A reply whose function byte is not the request's carries an exception code in its third byte.
inline bool IsExceptionReply(const quint8* reply, quint8 function) { return reply[1] != function; }
inline quint8 ExceptionCode(const quint8* reply) { return reply[2]; }
