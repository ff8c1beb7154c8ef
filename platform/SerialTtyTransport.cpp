/*
 * Opens a terminal device, puts it in raw mode and gives it back its former settings at the end.
 * Open saves the settings before RawMode changes them, flushes both queues once the new ones hold,
 * and only then hands descriptor and saved settings to the object; until that point it closes the
 * descriptor itself on failure.
 */
#include "SerialTtyTransport.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {
// B0 stands for "no such rate" here; as a real speed it would mean hanging up the line, so MakeRaw
// stops on it.
speed_t SpeedOf(quint32 baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

bool RawMode(int fd, const SerialLineSettings& line)
{
    termios t{};
    return ::tcgetattr(fd, &t) == 0 && SerialTtyTransport::MakeRaw(line, &t) && ::tcsetattr(fd, TCSANOW, &t) == 0;
}
} // namespace

bool SerialTtyTransport::MakeRaw(const SerialLineSettings& line, termios* t)
{
    const speed_t speed = SpeedOf(line.baud);
    if (speed == B0)
        return false;
    ::cfmakeraw(t);
    // Cleared first, so nothing of the device's earlier framing survives: 7 data bits with even
    // parity then gives CS7 and PARENB without PARODD.
    t->c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t->c_cflag |= CLOCAL | CREAD | (line.dataBits == 7 ? CS7 : CS8);
    if (line.parity != SerialLineSettings::ParityNone)
        t->c_cflag |= PARENB | (line.parity == SerialLineSettings::ParityOdd ? PARODD : 0);
    if (line.stopBits == 2)
        t->c_cflag |= CSTOPB;
    t->c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK);
    if (line.parity != SerialLineSettings::ParityNone)
        t->c_iflag |= INPCK;
    // With both at 0 a read returns at once; the waiting is left to poll.
    t->c_cc[VMIN] = 0;
    t->c_cc[VTIME] = 0;
    return ::cfsetispeed(t, speed) == 0 && ::cfsetospeed(t, speed) == 0;
}

std::unique_ptr<SerialTransport> SerialTtyTransport::Open(const QString& path, const SerialLineSettings& line)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return nullptr;
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    termios previous{};
    if (!::isatty(fd) || ::tcgetattr(fd, &previous) != 0 || !RawMode(fd, line)) {
        ::close(fd);
        return nullptr;
    }
    ::tcflush(fd, TCIOFLUSH);
    return std::unique_ptr<SerialTransport>(new SerialTtyTransport(fd, previous));
}

SerialTtyTransport::SerialTtyTransport(int fd, const termios& previous)
    : SerialTransport(fd)
    , m_previous(previous)
{
}

// Runs before the base destructor closes the descriptor, so Fd() is still open here.
SerialTtyTransport::~SerialTtyTransport()
{
    ::tcsetattr(Fd(), TCSANOW, &m_previous);
}

void SerialTtyTransport::DiscardInput(std::chrono::steady_clock::time_point deadline)
{
    (void)deadline;
    ::tcflush(Fd(), TCIFLUSH);
}
