/*
 * Opens a file, makes sure it is a regular one and reads it into a growing buffer up to the cap.
 * The result reaches the caller's buffer only on full success; otherwise that stays empty.
 */
#include "BoundedFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BoundedRead ReadBoundedFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    bytes->clear();
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return BoundedRead::CannotOpen;
    struct stat st {};
    // The check uses the open descriptor, so it concerns the very file that is read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return BoundedRead::NotRegular;
    }
    QByteArray data;
    qint64 got = 0;
    // The one extra byte tells a file of exactly maxBytes from a longer one.
    const qint64 limit = maxBytes + 1;
    // The spare byte leaves room for the read that finds the end: a 10-byte file gets 11 bytes,
    // and the second read returns 0 without growing the buffer.
    data.resize(qsizetype(std::min<qint64>(limit, std::max<qint64>(st.st_size, 0) + 1)));
    for (;;) {
        if (got == data.size()) {
            if (got >= limit)
                break;
            // Reached when the file is longer than its reported size; a reported size of 0 grows
            // the buffer from 1 to 4098 bytes.
            data.resize(qsizetype(std::min<qint64>(limit, 2 * got + 4096)));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return BoundedRead::CannotOpen;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    if (got > maxBytes)
        return BoundedRead::TooLarge;
    data.resize(qsizetype(got));
    *bytes = data;
    return BoundedRead::Ok;
}
