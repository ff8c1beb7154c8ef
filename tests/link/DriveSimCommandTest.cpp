// The drivesim command as scripts/run --sim starts it: the port on its first output line.
#include "InverterLink.h"
#include "ModbusFrames.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>

namespace {
// Looks for a buffered line before waiting, because one read can bring several lines and no
// further data may follow. Each wait lasts up to 5 s; on a timeout the empty text makes the
// caller's prefix check fail.
QString ReadLine(QProcess& process)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(5000))
            return QString();
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// One register comes back in 7 bytes: station, function, byte count, two data bytes and two CRC
// bytes. A failed exchange also gives 0, so callers can prove a successful read only with a
// nonzero value.
quint16 ReadRegister(CInverterLink& link, quint8 station, quint16 reg)
{
    quint8 request[8];
    quint8 reply[7];
    BuildReadRequest(station, reg, 1, request);
    return link.CommandSend(request, 8, reply, 7) == ERR_OK ? ReplyRegister(reply, 0) : 0;
}

quint16 ReadModel(CInverterLink& link, quint8 station)
{
    return ReadRegister(link, station, 0x0D00);
}
} // namespace

TEST(DriveSimCommand, ServesItsStationsOnThePrintedPortAndOverTcp)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("requests.log"));
    QProcess sim;
    // TCP port 0 lets the system pick a free port, so the test cannot collide with a port in use;
    // the number is read from the second output line.
    sim.start(BuildDir() + QStringLiteral("/drivesim"),
              {QStringLiteral("--stations"), QStringLiteral("1,2"), QStringLiteral("--model"), QStringLiteral("402"),
               QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--log"), logPath});
    ASSERT_TRUE(sim.waitForStarted());
    const QString port = ReadLine(sim);
    const QString tcp = ReadLine(sim);
    ASSERT_TRUE(port.startsWith(QLatin1String("/dev/"))) << port.toStdString();
    ASSERT_TRUE(tcp.startsWith(QLatin1String("tcp 127.0.0.1:"))) << tcp.toStdString();

    CInverterLink link;
    link.SetReplyAllowance(100);
    ASSERT_NE(link.InitComm(port, 19200, 8, 0, 1.0f, 2048, 2048), 0);
    EXPECT_EQ(ReadModel(link, 2), 402);
    EXPECT_EQ(ReadModel(link, 3), 0) << "no station 3";

    // Address and port have to be in place before InitComm opens the TCP connection. The port is
    // the text after the colon of the printed line.
    link.m_deviceAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    link.SetDataPort(quint16(tcp.section(QLatin1Char(':'), 1).toUInt()));
    ASSERT_NE(link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    EXPECT_EQ(ReadModel(link, 1), 402);
    link.Close();

    sim.terminate();
    // A normal exit with code 0 shows that the command handles the terminate request itself
    // instead of being killed by the signal.
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    // One line for each read: stations 2 and 3 over the serial port, then station 1 over TCP. The
    // count also shows that the unanswered read was sent once and not repeated.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("req 02 03 0D 00 00 01")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("(no such station)")) << lines[1].toStdString();
}

TEST(DriveSimCommand, FactoryValuesFromTheDefinitionFile)
{
    QProcess sim;
    // No model option is given here, so the model read at the end shows that the factory file does
    // not replace it.
    sim.start(BuildDir() + QStringLiteral("/drivesim"),
              {QStringLiteral("--stations"), QStringLiteral("1,2"), QStringLiteral("--factory"),
               BuildDir() + QStringLiteral("/PARAM.DAT")});
    ASSERT_TRUE(sim.waitForStarted());
    const QString port = ReadLine(sim);
    ASSERT_TRUE(port.startsWith(QLatin1String("/dev/"))) << port.toStdString();

    CInverterLink link;
    link.SetReplyAllowance(100);
    ASSERT_NE(link.InitComm(port, 19200, 8, 0, 1.0f, 2048, 2048), 0);
    // The high byte of a register is the group and the low byte the parameter, so 0x000C is 00-12.
    // Values travel without their decimal point: 50.00 is read as 5000 and 1.0 as 10.
    EXPECT_EQ(ReadRegister(link, 2, 0x0003), 1) << "00-03";
    EXPECT_EQ(ReadRegister(link, 2, 0x000C), 5000) << "00-12, two decimals";
    EXPECT_EQ(ReadRegister(link, 1, 0x0200), 10) << "02-00, one decimal";
    EXPECT_EQ(ReadRegister(link, 1, 0x0201), 25) << "02-01";
    EXPECT_EQ(ReadModel(link, 1), 1205) << "the model stays the simulator's";
    link.Close();
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
}

TEST(DriveSimCommand, FaultOptionTripsEveryDrive)
{
    QProcess sim;
    sim.start(BuildDir() + QStringLiteral("/drivesim"),
              {QStringLiteral("--stations"), QStringLiteral("1,2"), QStringLiteral("--fault"), QStringLiteral("19")});
    ASSERT_TRUE(sim.waitForStarted());
    const QString port = ReadLine(sim);
    ASSERT_TRUE(port.startsWith(QLatin1String("/dev/"))) << port.toStdString();

    CInverterLink link;
    link.SetReplyAllowance(100);
    ASSERT_NE(link.InitComm(port, 19200, 8, 0, 1.0f, 2048, 2048), 0);
    // The fault was given without a station, so both drives must show it. The status is compared
    // whole, which also proves that the ready bit 0x0004 is off.
    for (quint8 station : {1, 2}) {
        EXPECT_EQ(ReadRegister(link, station, 0x2521), 19) << "fault code";
        EXPECT_EQ(ReadRegister(link, station, 0x2520), 0x0008) << "fault, not ready";
    }
    link.Close();
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
}

TEST(DriveSimCommand, RefusesBadOptions)
{
    // One bad option per run: a station out of range, a missing value, a baud rate that is no
    // number, an unknown option, a malformed fault delay, fault code 0 and a file that does not
    // exist.
    for (const QStringList& args : {QStringList{QStringLiteral("--stations"), QStringLiteral("0")},
                                    QStringList{QStringLiteral("--model")},
                                    QStringList{QStringLiteral("--baud"), QStringLiteral("fast")},
                                    QStringList{QStringLiteral("--colour"), QStringLiteral("red")},
                                    QStringList{QStringLiteral("--fault"), QStringLiteral("19@soon")},
                                    QStringList{QStringLiteral("--fault"), QStringLiteral("0")},
                                    QStringList{QStringLiteral("--factory"), QStringLiteral("/nonexistent/PARAM.DAT")}}) {
        QProcess sim;
        sim.start(BuildDir() + QStringLiteral("/drivesim"), args);
        // The command has to give up by itself; if it accepted the options and began to serve,
        // this wait would time out.
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), 2) << args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(DriveSimCommand, NetworkModulesAnswerTheSearchAndCarryFrames)
{
    QProcess sim;
    // The first module names its own address after the @; the second has none and is expected at
    // 127.0.0.1.
    sim.start(BuildDir() + QStringLiteral("/drivesim"),
              {QStringLiteral("--module"), QStringLiteral("00-1a-2b-3c-4d-5e@127.0.0.3"), QStringLiteral("--module"),
               QStringLiteral("00-1a-2b-3c-4d-5f"), QStringLiteral("--search-port"), QStringLiteral("0"),
               QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--old-address"), QStringLiteral("300"),
               QStringLiteral("--address-delay"), QStringLiteral("0")});
    ASSERT_TRUE(sim.waitForStarted());
    // Takes the serial port line off the output, so that the next three are the search port and
    // the modules in option order.
    ReadLine(sim);
    const QString search = ReadLine(sim);
    const QString first = ReadLine(sim);
    const QString second = ReadLine(sim);
    ASSERT_TRUE(search.startsWith(QLatin1String("search 127.0.0.1:"))) << search.toStdString();
    ASSERT_TRUE(first.startsWith(QLatin1String("module 00-1a-2b-3c-4d-5e 127.0.0.3:"))) << first.toStdString();
    ASSERT_TRUE(second.startsWith(QLatin1String("module 00-1a-2b-3c-4d-5f 127.0.0.1:"))) << second.toStdString();

    CInverterLink link;
    ModuleNetSettings net;
    net.address = QStringLiteral("127.0.0.1");
    net.port = quint16(search.section(QLatin1Char(':'), 1).toUInt());
    net.localPort = 0;
    net.waitMs = 200;
    link.SetModuleNet(net);
    std::vector<DeviceSearchRecord> found;
    link.SearchDevices(found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].ip, QStringLiteral("127.0.0.3"));
    // The module is picked by the hardware address from the first search, since its IP address is
    // what changes.
    EXPECT_EQ(link.setIPAddress(QStringLiteral("127.0.0.4"), found[0].mac), 1);
    // This search fills found again, so the record below carries the new address.
    ASSERT_TRUE(link.SearchForModule(found, QStringLiteral("00-1a-2b-3c-4d-5e"), QStringLiteral("127.0.0.4"), 2000));
    EXPECT_EQ(found[0].ip, QStringLiteral("127.0.0.4"));

    // Uses the new address with the port printed at the start, so the module must keep its port
    // when it moves. The hardware address is written with hyphens, which leaves one colon in the
    // line, the one before the port.
    link.m_deviceAddr = found[0].addr;
    link.SetDataPort(quint16(first.section(QLatin1Char(':'), 1).toUInt()));
    link.SetReplyAllowance(100);
    ASSERT_NE(link.InitComm(QStringLiteral("TCPIP"), 19200, 8, 0, 1.0f, 2048, 2048), 0);
    EXPECT_EQ(ReadModel(link, 1), 1205);
    link.Close();
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
}
