#pragma once
// A serial device (a port, an adapter or a pseudo-terminal) in raw mode.
#include "SerialLineSettings.h"
#include "SerialTransport.h"

#include <QString>
#include <memory>
#include <termios.h>

class SerialTtyTransport : public SerialTransport {
public:
    // Opens the device and sets raw mode with the line settings; null when the path is no
    // terminal device or the device refuses the settings.
    static std::unique_ptr<SerialTransport> Open(const QString& path, const SerialLineSettings& line);
    // Turns the device's settings into raw mode with the line settings; false for a rate that
    // no terminal takes.
    static bool MakeRaw(const SerialLineSettings& line, termios* t);
    ~SerialTtyTransport() override;

    void DiscardInput(std::chrono::steady_clock::time_point deadline) override;

private:
    SerialTtyTransport(int fd, const termios& previous);

    termios m_previous;
};
