#pragma once
// One simulated drive: its register map and the behaviour behind a few registers.
//   0xGG00..0xGG63  parameters of groups 00 to 13 (0xGGPP)
//   0x0E01..0x0E21  the simple group F01 to F33
//   0x0E00..0x0E4D  the pump-control group 14-00 to 14-77, on a drive given it (AddPumpGroup)
//   0x2501, 0x2502  command word and frequency command (0.01 Hz)
//   0x2520..0x2532  status word, fault code, terminal states and the monitor block (read only)
// 13-00 (model code) and 13-01 (version x 1000) are read only. 13-07 is the parameter password:
// it reads 2 while a password is active and its stored value (0) otherwise; the active password written once clears
// it; a value written twice in a row while none is active becomes the password. While a password
// is active, writes to the parameters are refused. The command word drives the motion model
// (SimDriveModel) as the command sources 00-02 and 00-05 allow; its fault-reset bit clears the
// fault whatever they are.
#include "SimDriveModel.h"

#include <cstdint>
#include <vector>

class SimStation {
public:
    // Exception codes of refused requests.
    static constexpr int kAddressError = 0x52;
    static constexpr int kDataOverRange = 0x54;
    static constexpr int kWriteRefused = 0x55;   // read-only register, or parameters locked

    SimStation(int model, int version);

    bool Has(std::uint16_t reg) const;
    // What a read of the register gives.
    std::uint16_t Read(std::uint16_t reg) const;
    // 0 when a write of the value would be carried out, else the exception code.
    int WriteRefusal(std::uint16_t reg, std::uint16_t value) const;
    // Carries out a write from the line (check WriteRefusal first).
    void Write(std::uint16_t reg, std::uint16_t value);

    // Set-up: the stored value, without any behaviour; an upper limit for writes (data over range).
    void Set(std::uint16_t reg, std::uint16_t value);
    void SetLimit(std::uint16_t reg, std::uint16_t maximum);
    // Set-up: the drive carries the pump-control group over the simple group's registers.
    void AddPumpGroup();
    // Set-up: a password that is active now.
    void SetPassword(std::uint16_t password);
    bool Locked() const { return m_locked; }

    // The drive's motion moves on by ms milliseconds; a trip with a fault code.
    void Advance(double ms) { m_model.Advance(m_regs, ms); }
    void Trip(std::uint16_t code) { m_model.Trip(m_regs, code); }
    std::uint16_t Password() const { return m_password; }

private:
    void WritePassword(std::uint16_t value);
    void WriteCommandWord(std::uint16_t value);
    void WriteFrequency(std::uint16_t value);

    std::vector<std::uint16_t> m_regs;
    std::vector<bool> m_present;
    std::vector<int> m_limit;   // -1 when none
    bool m_locked = false;
    std::uint16_t m_password = 0;
    int m_passwordEntry = -1;   // the last value written to 13-07 while unlocked, -1 when none
    SimDriveModel m_model;
};
