/*
 * Makes a pseudo-terminal pair and runs the base class's Serve loop on its master end. Open must
 * succeed before Start, since Ready tests m_master.
 */
#include "SimPtyServer.h"

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

SimPtyServer::SimPtyServer(DriveSimulator& sim)
    : SimServer(sim)
{
}

SimPtyServer::~SimPtyServer()
{
    // Run uses both descriptors, so the thread must end before they close.
    Stop();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool SimPtyServer::Open()
{
    if (m_master >= 0)
        return true;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128];
    if (master < 0)
        return false;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return false;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios t{};
    if (slave < 0 || ::tcgetattr(slave, &t) != 0) {
        if (slave >= 0)
            ::close(slave);
        ::close(master);
        return false;
    }
    // Raw from the start: no echo or line editing of the requests.
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    m_master = master;
    m_slave = slave;
    m_path = name;
    return true;
}

void SimPtyServer::Run()
{
    // True from Serve means that the stream ended but the server goes on; the 10 ms pause keeps a
    // repeated failure from spinning.
    while (Serve(m_master) && Pause(10000)) {
    }
    if (!Unplugged())
        return;
    // Both ends go: the program's side of the terminal hangs up.
    ::close(m_slave);
    ::close(m_master);
    // The -1 keeps the destructor from closing them again.
    m_slave = m_master = -1;
}
