// An independent check: the link against an RTU slave built on libmodbus, on a pseudo-terminal.
#include "InverterLink.h"
#include "ModbusFrames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <modbus.h>
#include <thread>
#include <unistd.h>

namespace {
// The last valid register is 0x0E3F, so the writes up to 0x0E22 fit and a read of two from 0x0E3F
// runs over the end.
constexpr int kRegisters = 0x0E40;

// Owns the terminal, the libmodbus context, the register map and the thread that serves them.
// Register reads the map without a lock and needs a successful Start; the test calls it only after
// the reply has come, when libmodbus has already stored the value.
class LibmodbusSlave {
public:
    // A failed step returns at once and leaves what was opened to the destructor, which checks
    // each handle before it frees it.
    bool Start()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        char name[128];
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0
            || ::ptsname_r(m_master, name, sizeof name) != 0)
            return false;
        m_path = QString::fromLatin1(name);
        // libmodbus serves on the terminal's master side: its RTU backend only reads, writes and
        // flushes the descriptor it is given.
        m_ctx = modbus_new_rtu(name, 19200, 'N', 8, 1);
        m_map = modbus_mapping_new(0, 0, kRegisters, 0);
        if (!m_ctx || !m_map || modbus_set_slave(m_ctx, 5) != 0 || modbus_set_socket(m_ctx, m_master) != 0)
            return false;
        // Makes modbus_receive give up after 50 ms without a request, so that Serve gets to look
        // at m_stop; otherwise the join in the destructor could wait forever.
        modbus_set_indication_timeout(m_ctx, 0, 50000);
        for (int i = 0; i < kRegisters; ++i)
            m_map->tab_registers[i] = quint16(i * 3);
        // The thread starts last because it uses the context and the map from its first pass.
        m_thread = std::thread([this] { Serve(); });
        return true;
    }

    ~LibmodbusSlave()
    {
        // The thread must have ended before the map and context it uses are freed. The descriptor
        // is closed separately, as modbus_free does not close it.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_map)
            modbus_mapping_free(m_map);
        if (m_ctx)
            modbus_free(m_ctx);
        if (m_master >= 0)
            ::close(m_master);
    }

    QString Path() const { return m_path; }
    quint16 Register(int i) const { return m_map->tab_registers[i]; }

private:
    void Serve()
    {
        uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
        while (!m_stop) {
            // The result is -1 on a timeout or a bad frame and 0 for a request to another slave;
            // neither is answered.
            const int length = modbus_receive(m_ctx, query);
            if (length > 0)
                modbus_reply(m_ctx, query, length, m_map);
        }
    }

    int m_master = -1;
    QString m_path;
    modbus_t* m_ctx = nullptr;
    modbus_mapping_t* m_map = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
} // namespace

TEST(LibmodbusSlave, LinkReadsAndWritesItsRegisters)
{
    LibmodbusSlave slave;
    ASSERT_TRUE(slave.Start());
    CInverterLink link;
    link.SetReplyAllowance(100);
    ASSERT_NE(link.InitComm(slave.Path(), 19200, 8, 0, 1.0f, 2048, 2048), 0);

    quint8 request[64];
    quint8 reply[64];
    BuildReadRequest(5, 0x0D00, 9, request);
    ASSERT_EQ(link.CommandSend(request, 8, reply, ReadReplyLength(9)), ERR_OK);
    ASSERT_FALSE(IsExceptionReply(reply, kFuncReadHolding));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ReplyRegister(reply, i), quint16((0x0D00 + i) * 3)) << i;

    BuildWriteSingleRequest(5, 0x0102, 6000, request);
    ASSERT_EQ(link.CommandSend(request, 8, reply, kWriteReplyLength), ERR_OK);
    // A single write is confirmed by an echo of the whole request.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(reply), 8), QByteArray(reinterpret_cast<char*>(request), 8));
    EXPECT_EQ(slave.Register(0x0102), 6000);

    const quint16 values[] = {11, 22, 33};
    const quint32 length = BuildWriteMultipleRequest(5, 0x0E20, values, 3, request);
    ASSERT_EQ(link.CommandSend(request, length, reply, kWriteReplyLength), ERR_OK);
    EXPECT_EQ(reply[1], kFuncWriteMultiple);
    EXPECT_EQ(slave.Register(0x0E21), 22);
    EXPECT_EQ(slave.Register(0x0E22), 33);

    // libmodbus's own illegal-data-address exception, found after five bytes.
    BuildReadRequest(5, kRegisters - 1, 2, request);
    // The link is asked for 9 bytes and gets 5, yet reports ERR_OK: that only means a sound frame
    // came, so a caller must still look at the function byte, here 0x03 with its top bit set.
    ASSERT_EQ(link.CommandSend(request, 8, reply, ReadReplyLength(2)), ERR_OK);
    EXPECT_EQ(reply[1], 0x83);
    EXPECT_EQ(ExceptionCode(reply), MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);

    BuildReadRequest(5, 0x0001, 1, request);
    ASSERT_EQ(link.CommandSend(request, 8, reply, 7), ERR_OK) << "the exception left nothing behind";
    EXPECT_EQ(ReplyRegister(reply, 0), 3);
}
