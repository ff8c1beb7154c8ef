#pragma once
// The link to the drives: a serial port in raw mode, or a network module reached over TCP that
// carries the same Modbus RTU frames. One transaction at a time, from any thread.
#include "ModuleDatagrams.h"
#include "SerialLineSettings.h"

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <vector>

class SerialTransport;

// Result of one transaction.
enum ErrType { ERR_OK = 0, ERR_CRC = 1, ERR_TIMEOUT = 2, ERR_COMM = 3 };

class CSerial {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kDefaultReplyAllowanceMs = 200;
    static constexpr quint16 kDefaultDataPort = 10001;
    static constexpr int kConnectTimeoutMs = 3000;
    // Longest frame that a transaction sends or expects (the longest Modbus RTU frame).
    static constexpr quint32 kMaxFrameLength = 256;

    CSerial();
    virtual ~CSerial();
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    // Opens the link: a serial device path, or "TCPIP" for the network module at m_deviceAddr
    // (data port DataPort()). Data bits 7 or 8, parity 0 none / 1 odd / 2 even, stop bits 1 or 2;
    // the line settings also time the replies of a module. The queue sizes are accepted as they
    // come: the system's queues are its own. An open link is closed first. Nonzero when open, 0
    // for settings a line cannot take or a port that does not open.
    virtual int InitComm(const QString& port, quint32 baud, quint8 dataBits, quint8 parity, float stopBits,
                         quint32 inQueue, quint32 outQueue);
    // Closes the port or connection; harmless when nothing is open. InitComm opens it again.
    virtual void Close();
    bool IsOpen() const;
    // A link whose device went away (an adapter pulled, a connection closed by the module)
    // closes itself at the first read or write that sees it; this names that device (its path,
    // or the module's address and port) until InitComm or Close. Empty otherwise.
    QString LostDevice() const;

    // Chooses the network module by its MAC text, before InitComm on "TCPIP".
    virtual void GetStrMac(const QString& mac);
    QString ModuleMac() const;

    // Gives the module with the MAC text the IPv4 address text by the address request of
    // ModuleDatagrams.h; nonzero when the module answered that it takes it, 0 when a text is no
    // address, the request could not go out, or the module refused or did not answer in time.
    virtual int setIPAddress(const QString& ip, const QString& mac);
    // Where the modules' requests go and how long their answers are awaited.
    void SetModuleNet(const ModuleNetSettings& settings);
    ModuleNetSettings ModuleNet() const;

    // Sends the bytes without awaiting anything; the count sent, -1 when nothing is open or the
    // bytes did not go out within timeoutMs.
    virtual long Write(const void* data, quint32 length, quint32* written, quint32 timeoutMs);
    // Waits up to timeoutMs until count bytes have arrived; the count taken (fewer after the
    // time-out), -1 when nothing is open or the link failed.
    virtual long Read(void* buffer, quint32 count, quint32* bytesRead, quint32 timeoutMs);

    // One whole transaction, atomic against every other caller: after a failed one, waits out its
    // reply window and drops what came; drops stale input, sends the request and waits for a
    // reply of replyLength bytes, or of 5 bytes when its function byte differs from the
    // request's (an exception reply). ERR_OK with the reply in the buffer, ERR_CRC when it fails
    // the reply check (for function 0x03 also a byte count that is not twice the registers
    // asked for), ERR_TIMEOUT when it is not complete in time,
    // ERR_COMM when nothing is open, the arguments are out of bounds or the link failed.
    virtual ErrType CommandSend(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength);

    // Sleeps until the time point, without the tens of microseconds that the system's timer
    // slack adds to a sleep: a good part of a character at the highest rates.
    static void SleepUntil(Clock::time_point until);

    // The reply check; the link object supplies it.
    virtual bool CheckCrc(const quint8* frame, quint32 length) = 0;
    // The checks of CommandSend on a received reply: an exception reply when its function byte
    // differs from the request's (then only its first 5 bytes are read), else replyLength bytes.
    // ERR_OK or ERR_CRC as CommandSend gives them. The request holds at least 2 bytes.
    ErrType CheckReply(const quint8* request, quint32 requestLength, const quint8* reply, quint32 replyLength);

    // A transaction waits for the wire time of its request and reply at the line's rate plus
    // this allowance for the drive's turn-around.
    void SetReplyAllowance(int ms);
    int ReplyAllowance() const;
    quint32 ReplyTimeoutMs(quint32 requestLength, quint32 replyLength) const;

    // TCP port of the network modules' data channel.
    void SetDataPort(quint16 port);
    quint16 DataPort() const;

    // Address of the network module that "TCPIP" opens.
    sockaddr_in m_deviceAddr{};

protected:
    // Drops every byte received and not yet taken.
    void PurgeInput();
    // Takes an opened transport as the open link, as InitComm does with the one it opens (a
    // test's own transport over a socket pair, for one).
    void OpenTransport(std::unique_ptr<SerialTransport> transport, const SerialLineSettings& line);

private:
    ErrType ReceiveReply(const quint8* request, quint32 requestLength, quint8* reply, quint32 replyLength,
                         Clock::time_point deadline);
    bool WaitOutFailedReply();
    // Closes the link when the last failure of the transport means its device is gone.
    void CloseIfGone();
    // Sleeps until the line has been silent for a frame gap since the last frame on it.
    void WaitFrameGap();

    mutable std::recursive_mutex m_lock;
    std::unique_ptr<SerialTransport> m_transport;
    SerialLineSettings m_line;
    // Set after a failed transaction: its reply may still come until m_recoverUntil.
    bool m_recovering = false;
    Clock::time_point m_recoverUntil{};
    std::chrono::milliseconds m_recoverWindow{0};
    // When the last frame on the line ended (a reply received, or a request without reply on
    // the wire); the next request waits a frame gap after it.
    std::chrono::steady_clock::time_point m_lineQuietFrom{};
    QString m_mac;
    QString m_deviceName;
    QString m_lostDevice;
    int m_replyAllowanceMs = kDefaultReplyAllowanceMs;
    quint16 m_dataPort = kDefaultDataPort;
    ModuleNetSettings m_moduleNet;
};
