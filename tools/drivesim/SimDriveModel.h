#pragma once
// The motion of one simulated drive. The command word starts, stops, reverses and jogs it while
// 00-02 is 2 (run commands from the link); the frequency command sets its frequency while 00-05
// is 5 (frequency from the link), otherwise it runs at the set frequency it has. The
// output frequency ramps toward its target at the rates that the acceleration and deceleration
// times give (00-14/00-15, jogs 00-19/00-20, tenths of a second for the span of 00-12); a change
// of direction ramps down through zero first. Output current and voltage, the DC bus, the status
// word and the terminal word follow the motion. A trip stops the output at once and holds the
// fault until a fault reset.
//
// The model writes a register only when the value it computes changes, so that values a test sets
// up by hand stay until the drive's motion changes them. With zero ramp times every change is
// immediate.
#include <cstdint>
#include <vector>

class SimDriveModel {
public:
    SimDriveModel() = default;
    // Starts from the drive's registers as they stand: stopped, no fault.
    explicit SimDriveModel(const std::vector<std::uint16_t>& regs);

    // The command word or the frequency command was written: the new targets take effect.
    void Command(std::vector<std::uint16_t>& regs);
    // Moves the drive on by ms milliseconds.
    void Advance(std::vector<std::uint16_t>& regs, double ms);
    // Trips with the fault code: output off, fault bit and code set until a fault reset.
    void Trip(std::vector<std::uint16_t>& regs, std::uint16_t code);

    double OutputFrequency() const { return m_output; }
    // 00-05 is 5: a frequency command from the link becomes the set frequency.
    static bool TakesFrequencyFromLink(const std::vector<std::uint16_t>& regs);

private:
    struct Target {
        double frequency = 0;   // 0.01 Hz
        bool reverse = false;
        double accelMs = 0;     // ramp time over the span, 0 for immediate
        double decelMs = 0;
    };

    Target TargetOf(const std::vector<std::uint16_t>& regs) const;
    double Span(const std::vector<std::uint16_t>& regs) const;
    void Publish(std::vector<std::uint16_t>& regs);
    void Put(std::vector<std::uint16_t>& regs, std::uint16_t reg, std::uint16_t value);

    double m_output = 0;       // 0.01 Hz, never negative
    bool m_reverse = false;    // direction of the output
    int m_ramp = 0;            // +1 accelerating, -1 decelerating, 0 steady
    bool m_tripped = false;
    std::vector<std::uint16_t> m_published;   // what the model last wrote, by register offset
};
