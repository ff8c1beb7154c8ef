// The line file under every CSV file, read from a device and from bytes, and its fields.
#include "CsvFile.h"
#include "FuzzSupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QList<QByteArray> lines;
    CCsvFile(device).ReadLines(lines);
    QList<QByteArray> again;
    CCsvFile::BytesToLines(bytes, again);
    if (again != lines)
        std::abort();
    for (const QByteArray& line : lines) {
        QList<QByteArray> fields;
        CCsvFile::SplitFields(CCsvFile::LineText(line), &fields);
        CCsvFile::JoinFields(fields);
    }
    return 0;
}
