#pragma once
// Holding registers of a drive. A parameter's register is its group number in the high byte and
// its number in the low byte (03-13 is 0x030D); simple-group parameter Fnn is 0x0E00 + nn.
#include <QtGlobal>

constexpr quint16 ParamRegister(int group, int number) { return quint16(group * 256 + number); }
constexpr quint16 SimpleParamRegister(int number) { return quint16(0x0E00 + number); }

constexpr quint16 REG_RUN_SOURCE = 0x0002;        // 00-02, run command source
constexpr quint16 REG_MODEL_CODE = 0x0D00;        // 13-00
constexpr quint16 REG_SOFTWARE_VERSION = 0x0D01;  // 13-01, version x 1000
constexpr quint16 REG_PASSWORD = 0x0D07;          // 13-07, reads 2 while a password is active
constexpr quint16 REG_CONTROL_WORD = 0x2501;
constexpr quint16 REG_FREQUENCY_COMMAND = 0x2502; // 0.01 Hz
constexpr quint16 REG_STATUS_WORD = 0x2520;       // bit 0 running, 1 reverse, 2 ready, 3 fault
constexpr quint16 REG_FAULT_CODE = 0x2521;
constexpr quint16 REG_TERMINAL_STATE = 0x2522;
constexpr quint16 REG_MONITOR_BLOCK = 0x2523;     // 16 registers, to 0x2532
constexpr int kMonitorBlockCount = 16;
constexpr quint16 REG_252F = 0x252F;              // read as a probe

// 13-07 reads this value while a password is active.
constexpr quint16 kPasswordLocked = 2;
