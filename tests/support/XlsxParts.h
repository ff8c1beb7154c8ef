#pragma once
// Workbooks built by hand in the tests: the XML parts that a spreadsheet program writes, packed
// into a zip with minizip. Lets a test give exactly the shared strings, inline strings, numbers
// and sheet order of a workbook re-saved by such a program.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <minizip/zip.h>
#include <utility>
#include <vector>

using ZipParts = std::vector<std::pair<QString, QByteArray>>;

namespace xlsx_parts_detail {
// minizip writes the zip through these functions into a byte array in memory.
struct ZipBuffer {
    QByteArray bytes;
    ZPOS64_T pos = 0;
};

inline voidpf ZCALLBACK Open(voidpf opaque, const void*, int)
{
    return opaque;
}

inline uLong ZCALLBACK Read(voidpf, voidpf, void*, uLong)
{
    return 0;
}

inline uLong ZCALLBACK Write(voidpf, voidpf stream, const void* buf, uLong size)
{
    auto* zip = static_cast<ZipBuffer*>(stream);
    const auto end = static_cast<qsizetype>(zip->pos + size);
    if (end > zip->bytes.size())
        zip->bytes.resize(end);
    std::memcpy(zip->bytes.data() + zip->pos, buf, size);
    zip->pos += size;
    return size;
}

inline ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream)
{
    return static_cast<ZipBuffer*>(stream)->pos;
}

inline long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* zip = static_cast<ZipBuffer*>(stream);
    const ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR ? zip->pos
        : origin == ZLIB_FILEFUNC_SEEK_END                 ? ZPOS64_T(zip->bytes.size())
                                                           : 0;
    zip->pos = base + offset;
    return 0;
}

inline int ZCALLBACK Close(voidpf, voidpf)
{
    return 0;
}

inline int ZCALLBACK Error(voidpf, voidpf)
{
    return 0;
}
} // namespace xlsx_parts_detail

// The parts as a zip file's bytes (deflated, or stored with method 0), made in memory; empty
// when minizip fails.
inline QByteArray MakeZip(const ZipParts& parts, int method = Z_DEFLATED)
{
    using namespace xlsx_parts_detail;
    ZipBuffer buffer;
    zlib_filefunc64_def functions = {};
    functions.zopen64_file = Open;
    functions.zread_file = Read;
    functions.zwrite_file = Write;
    functions.ztell64_file = Tell;
    functions.zseek64_file = Seek;
    functions.zclose_file = Close;
    functions.zerror_file = Error;
    functions.opaque = &buffer;
    zipFile zip = zipOpen2_64("parts.zip", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip)
        return QByteArray();
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info = {};
        if (zipOpenNewFileInZip(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK
            || zipWriteInFileInZip(zip, bytes.constData(), static_cast<unsigned>(bytes.size())) != ZIP_OK
            || zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            return QByteArray();
        }
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        return QByteArray();
    return buffer.bytes;
}

struct HandSheet {
    QString name;
    QByteArray sheetData;   // the inside of <sheetData>
};

// The parts of a workbook with these sheets, listed in the workbook in the given order while their
// parts are numbered backwards (sheet1.xml is the last sheet), as a re-saved workbook may have
// them; sharedStrings is the inside of <sst>, none when empty.
inline ZipParts HandWorkbookParts(const std::vector<HandSheet>& sheets, const QByteArray& sharedStrings = QByteArray())
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    QByteArray rootRels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\""
        + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    QByteArray book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel
        + "\"><fileVersion appName=\"xl\"/><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>";
    QByteArray bookRels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    ZipParts parts;
    const int count = static_cast<int>(sheets.size());
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(count - i);
        const QByteArray id = "rId" + QByteArray::number(i + 10);
        book += "<sheet name=\"" + sheets[size_t(i)].name.toUtf8() + "\" sheetId=\"" + QByteArray::number(i + 1)
            + "\" r:id=\"" + id + "\"/>";
        // Every other target absolute, as some programs write them.
        const QByteArray target = (i % 2 ? "/xl/worksheets/sheet" : "worksheets/sheet") + number + ".xml";
        bookRels += "<Relationship Id=\"" + id + "\" Type=\"" + rel + "/worksheet\" Target=\"" + target + "\"/>";
        parts.push_back({QStringLiteral("xl/worksheets/sheet") + QString::fromLatin1(number) + QStringLiteral(".xml"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + main + "\" xmlns:r=\"" + rel
                             + "\"><dimension ref=\"A1:C40\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
                               "<sheetFormatPr defaultRowHeight=\"15\"/><cols><col min=\"1\" max=\"1\" width=\"40\" "
                               "customWidth=\"1\"/></cols><sheetData>"
                             + sheets[size_t(i)].sheetData
                             + "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                               "header=\"0.3\" footer=\"0.3\"/></worksheet>"});
    }
    book += "</sheets><calcPr calcId=\"191029\"/></workbook>";
    bookRels += "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
    if (!sharedStrings.isEmpty()) {
        bookRels += "<Relationship Id=\"rId4\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.push_back({QStringLiteral("xl/sharedStrings.xml"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\">" + sharedStrings + "</sst>"});
    }
    bookRels += "</Relationships>";
    parts.push_back({QStringLiteral("xl/styles.xml"), "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + main + "\"/>"});
    parts.insert(parts.begin(), {{QStringLiteral("[Content_Types].xml"), types},
                                 {QStringLiteral("_rels/.rels"), rootRels},
                                 {QStringLiteral("xl/workbook.xml"), book},
                                 {QStringLiteral("xl/_rels/workbook.xml.rels"), bookRels}});
    return parts;
}
