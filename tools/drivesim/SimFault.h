#pragma once
// A fault that a station shows for requests that touch one register.
#include <cstdint>

struct SimFault {
    enum Kind {
        Silence,       // no reply; the request is not carried out
        BadCrc,        // carried out; the reply's CRC is spoiled
        Exception,     // not carried out; exception reply with code `value`
        ShortReply,    // carried out; only the first `value` bytes of the reply are sent
        LateReply,     // carried out; the reply goes out `value` ms late
        WrongStation,  // carried out; the reply carries station `value` (with a good CRC)
        ZeroPadded     // carried out; a read's reply holds its first register only, followed by
                       // zero bytes up to the whole reply's length (a line that broke)
    };

    Kind kind = Silence;
    int value = 0;
    int times = -1;   // how many requests it spoils; -1 for every one

    static SimFault Silent(int times = -1) { return {Silence, 0, times}; }
    static SimFault Crc(int times = -1) { return {BadCrc, 0, times}; }
    static SimFault Code(int code, int times = -1) { return {Exception, code, times}; }
    static SimFault Short(int bytes, int times = -1) { return {ShortReply, bytes, times}; }
    static SimFault Late(int ms, int times = -1) { return {LateReply, ms, times}; }
    static SimFault AsStation(int station, int times = -1) { return {WrongStation, station, times}; }
    static SimFault Padded(int times = -1) { return {ZeroPadded, 0, times}; }
};
