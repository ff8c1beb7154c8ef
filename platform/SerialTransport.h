#pragma once
// One open link as a file descriptor: a serial device or a TCP connection to a network module.
// Both carry the same bytes; they differ in how they are opened and how stale input is dropped.
#include <QtGlobal>
#include <chrono>
#include <cstddef>
#include <sys/types.h>

class SerialTransport {
public:
    explicit SerialTransport(int fd);
    virtual ~SerialTransport();
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;

    // Sends every byte within timeoutMs; false when the link failed or the time ran out.
    bool Send(const quint8* data, size_t length, int timeoutMs);
    // Waits up to timeoutMs for input and takes what has arrived, at most max bytes. Returns the
    // count, 0 when nothing came in time, -1 when the link failed (device gone, peer closed).
    long Receive(quint8* buffer, size_t max, int timeoutMs);
    // Drops the bytes that have arrived and not been taken, never working past the deadline.
    virtual void DiscardInput(std::chrono::steady_clock::time_point deadline) = 0;
    // True once a Send or Receive failed because the device itself went away: a hang-up, an
    // unplugged adapter (EIO, ENXIO, ENODEV), a peer that closed or reset the connection.
    bool Gone() const { return m_gone; }

protected:
    virtual ssize_t WriteSome(const quint8* data, size_t length);
    int Fd() const { return m_fd; }

private:
    // Notes whether the failure just seen means the device is gone.
    void NoteFailure(int error, short pollEvents);

    int m_fd;
    bool m_gone = false;
};
