/*
 * Turns the bytes of an .xlsx file into a Workbook in memory. ReadWorkbookFile loads the file,
 * ReadWorkbook sorts it by its first bytes and gives a zip to XlsxReader, which follows the
 * relationships from the package root to the workbook part and on to shared strings and
 * worksheets. The strings must come before the sheets, as cells name them by index. ReadPart
 * charges inflated bytes to one budget, CountCell charges strings and cells to another. The first
 * failure stays in m_error, ends the reading and empties the returned book.
 */
#include "WorkbookReader.h"

#include "AsciiDigits.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstring>
#include <minizip/unzip.h>

const char* const kWorkbookReaderName = "Excel Workbook Reader (*.xlsx)";

namespace {
// Texts of the read errors.

const QByteArray kLegacyMagic = QByteArray::fromHex("d0cf11e0a1b11ae1");
// Only these two bytes are compared; a zip with other content is turned away later, when its main
// part is not found.
const QByteArray kZipMagic("PK", 2);

// minizip reads the zip through these functions from a byte array in memory.
struct MemoryStream {
    // Borrowed, not copied: the array must outlive the reader. SeekMemory and ReadMemory keep pos
    // from passing its end.
    const QByteArray* bytes = nullptr;
    ZPOS64_T pos = 0;
};

// The stream handed back is the MemoryStream set as opaque, so the file name given to minizip
// plays no part.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* memory = static_cast<MemoryStream*>(stream);
    const auto total = static_cast<ZPOS64_T>(memory->bytes->size());
    // The comparison keeps the unsigned subtraction from wrapping. Near the end the read is short:
    // with 100 bytes, pos 90 and a request for 16, count is 10.
    const ZPOS64_T left = memory->pos < total ? total - memory->pos : 0;
    const uLong count = static_cast<uLong>(std::min<ZPOS64_T>(left, size));
    // minizip reads the headers a byte at a time.
    if (count == 1)
        *static_cast<char*>(buf) = memory->bytes->constData()[memory->pos];
    else if (count > 0)
        std::memcpy(buf, memory->bytes->constData() + memory->pos, count);
    memory->pos += count;
    return count;
}

// Reports that nothing was written, as the archive is only read.
uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryStream*>(stream)->pos;
}

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* memory = static_cast<MemoryStream*>(stream);
    const auto total = static_cast<ZPOS64_T>(memory->bytes->size());
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = memory->pos;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = total;
        break;
    default:
        return -1;
    }
    // Written without adding base and offset, whose sum could wrap. With 100 bytes and the end as
    // origin, offset 0 is accepted and offset 1 refused, since 100 > 99. A refused seek leaves pos
    // unchanged.
    if (offset > total || base > total - offset)
        return -1;
    memory->pos = base + offset;
    return 0;
}

// There is nothing to release: the bytes belong to the caller and the stream to the reader.
int ZCALLBACK CloseMemory(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK ErrorMemory(voidpf, voidpf)
{
    return 0;
}

// One workbook being read: the zip, the budgets and what has been read so far.
class XlsxReader {
public:
    // Leaves m_zip null when minizip finds no zip directory, which Read reports as NotWorkbook.
    // IndexParts may already record an error here, so Read looks at m_error before it goes on.
    XlsxReader(const QByteArray& bytes, const WorkbookReadLimits& limits)
        : m_limits(limits)
    {
        m_stream.bytes = &bytes;
        zlib_filefunc64_def functions = {};
        functions.zopen64_file = OpenMemory;
        functions.zread_file = ReadMemory;
        functions.zwrite_file = WriteMemory;
        functions.ztell64_file = TellMemory;
        functions.zseek64_file = SeekMemory;
        functions.zclose_file = CloseMemory;
        functions.zerror_file = ErrorMemory;
        // Points into this object, so the object must stay in place while the zip is open.
        functions.opaque = &m_stream;
        m_zip = unzOpen2_64("workbook", &functions);
        if (m_zip)
            IndexParts();
    }
    ~XlsxReader()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    // A copy would share the zip handle and close it a second time.
    XlsxReader(const XlsxReader&) = delete;
    XlsxReader& operator=(const XlsxReader&) = delete;

    WorkbookReadResult Read();

private:
    struct Relationship {
        QString type;
        QString target;   // part name inside the zip
    };
    struct SheetEntry {
        QString name;
        // The key into the workbook part's relationships, which give the sheet's part name.
        QString relationId;
    };

    // Finds every part once: a lookup by name in the zip walks its whole directory.
    void IndexParts();
    bool HasPart(const QString& name) const;
    // The inflated part, or an error (Damaged when it is missing).
    bool ReadPart(const QString& name, QByteArray* bytes);
    bool ReadRelationships(const QString& partName, QHash<QString, Relationship>* relationships);
    QString MainPartName();
    bool ReadWorkbookPart(const QString& name, std::vector<SheetEntry>* sheets);
    bool ReadSharedStrings(const QString& name);
    bool ReadSheet(const QString& name, WorkbookSheet& sheet);
    bool ReadCell(QXmlStreamReader& xml, int row, int column, WorkbookSheet& sheet);
    bool CountCell();
    bool CheckHeader(const WorkbookSheet& sheet);
    bool Fail(WorkbookReadError error)
    {
        // Only the first error is kept, so a later one that follows from it cannot hide the cause.
        // The constant false lets callers fail and return in one statement.
        if (m_error == WorkbookReadError::None)
            m_error = error;
        return false;
    }

    WorkbookReadLimits m_limits;
    MemoryStream m_stream;
    unzFile m_zip = nullptr;
    WorkbookReadError m_error = WorkbookReadError::None;
    // Inflated bytes of the parts read completely so far, measured against totalBytes.
    qint64 m_inflated = 0;
    // Shared strings and cells with a value together: 3 strings and 5 cells make 8.
    int m_cells = 0;
    QStringList m_sharedStrings;
    // The text from checkHeader, set only together with the error Refused.
    QString m_refusal;
    QHash<QString, unz64_file_pos> m_parts;   // by lower-case name, the first of a name
};

// More parts than a workbook of any program has are not looked through.
constexpr int kMaxParts = 8192;

// The folder of a part name, with its trailing slash ("xl/" for "xl/workbook.xml").
QString FolderOf(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : partName.left(slash + 1);
}

// The part name that a relationship's target names, seen from the source part's folder.
QString ResolveTarget(const QString& sourceFolder, const QString& target)
{
    // A leading slash means the root of the zip; other targets start at the source part's folder.
    const QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1) : sourceFolder + target;
    QStringList parts;
    for (const QString& part : joined.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // "xl/" with "../docProps/app.xml" gives "docProps/app.xml". A ".." with nothing left to
        // remove is dropped, so the result never climbs above the root.
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

// "_rels/.rels" for "", "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString RelationshipsPartOf(const QString& partName)
{
    const QString folder = FolderOf(partName);
    return folder + QStringLiteral("_rels/") + partName.mid(folder.size()) + QStringLiteral(".rels");
}

bool TypeIs(const QString& type, QLatin1String kind)
{
    // Only the end of the type URI is compared, which accepts the transitional and the strict form
    // alike. The slash keeps a longer last segment that ends in the same letters from matching.
    return type.endsWith(QLatin1Char('/') + kind);
}

// A cell reference ("B12") as row and column; false when it is not one.
bool ParseCellReference(QStringView reference, int* row, int* column)
{
    qsizetype i = 0;
    long long col = 0;
    for (; i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128; ++i) {
        // Letters are digits of base 26 running from A = 1 to Z = 26: "AB" is 1 * 26 + 2 = 28, and
        // "XFD" is 16384, the last column. Testing the limit at each letter keeps a long run of
        // letters from overflowing.
        col = col * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        if (col > WorkbookSheet::kMaxColumns)
            return false;
    }
    // Both halves are required: "12" has no letters and "AB" no digits.
    if (i == 0 || i == reference.size())
        return false;
    long long r = 0;
    for (; i < reference.size(); ++i) {
        if (!IsAsciiDigit(reference[i]))
            return false;
        r = r * 10 + (reference[i].unicode() - '0');
        if (r > WorkbookSheet::kMaxRows)
            return false;
    }
    // Catches "A0"; the outputs are written only when the whole reference holds.
    if (r < 1)
        return false;
    *row = static_cast<int>(r);
    *column = static_cast<int>(col);
    return true;
}

// The text of a string item (<si> or <is>): its <t> and the <t> of its runs; phonetic hints
// (<rPh>) are not part of the text. The reader stands on the item's start and ends on its end.
QString ReadStringItem(QXmlStreamReader& xml)
{
    QString text;
    // Counts the open elements, the item itself included. A run <r> raises it to 2 and its end
    // lowers it to 1; <t> and skipped elements are consumed with their end tags and leave it
    // alone. Broken XML ends the loop with the text so far, so callers check hasError.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")) {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// The value of the attribute with that local name in any namespace (r:id in the transitional and
// the strict relationship namespace).
QString NamespacedAttribute(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        // An attribute without a prefix has no namespace and is passed over, even when its local
        // name fits.
        if (attribute.name() == name && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return QString();
}

// A large part's XML, read through a buffer: the reader then decodes it a piece at a time instead
// of holding a UTF-16 copy of the whole part beside its bytes.
class PartXml {
public:
    explicit PartXml(const QByteArray& bytes)
    {
        // The data is set before opening, since an open QBuffer does not take new data.
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_xml.setDevice(&m_buffer);
    }
    PartXml(const PartXml&) = delete;
    PartXml& operator=(const PartXml&) = delete;

    QXmlStreamReader& Reader() { return m_xml; }

private:
    // Declared before the reader that points at it, and so destroyed after it.
    QBuffer m_buffer;
    QXmlStreamReader m_xml;
};
} // namespace

void XlsxReader::IndexParts()
{
    char name[1024];
    // Any status but UNZ_OK ends the walk, be it the end of the list or a damaged entry. The parts
    // found until then stay usable, and a needed one that is absent shows up in ReadPart or
    // HasPart.
    for (int status = unzGoToFirstFile(m_zip); status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
        if (m_parts.size() >= kMaxParts) {
            Fail(WorkbookReadError::TooLarge);
            return;
        }
        unz_file_info64 info = {};
        unz64_file_pos position = {};
        if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzGetFilePos64(m_zip, &position) != UNZ_OK)
            return;
        // minizip writes no closing zero when a name fills the buffer, hence the bounded length.
        // Lower case makes "XL/Workbook.xml" and "xl/workbook.xml" one key.
        const QString key = QString::fromUtf8(name, qsizetype(qstrnlen(name, sizeof name))).toLower();
        if (!m_parts.contains(key))
            m_parts.insert(key, position);
    }
}

bool XlsxReader::HasPart(const QString& name) const
{
    return m_parts.contains(name.toLower());
}

// Looks the part up by its stored position, tests its declared size, then inflates it in chunks
// under the budget. Each failure is recorded through Fail, so callers need only pass false on.
bool XlsxReader::ReadPart(const QString& name, QByteArray* bytes)
{
    const auto part = m_parts.constFind(name.toLower());
    if (part == m_parts.constEnd())
        return Fail(WorkbookReadError::Damaged);
    unz64_file_pos position = *part;
    if (unzGoToFilePos64(m_zip, &position) != UNZ_OK)
        return Fail(WorkbookReadError::Damaged);
    unz_file_info64 info = {};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return Fail(WorkbookReadError::Damaged);
    if ((info.flag & 1) != 0)   // encrypted
        return Fail(WorkbookReadError::Damaged);
    // The smaller of the limit for one part and what is left of the total: with limits of 100 and
    // 150 and 80 bytes already inflated, 70 remain.
    const qint64 budget = std::min(m_limits.partBytes, m_limits.totalBytes - m_inflated);
    // A part that declares too much is refused before any inflating. The clamp keeps a negative
    // budget from turning into a huge unsigned number.
    if (info.uncompressed_size > static_cast<ZPOS64_T>(std::max<qint64>(budget, 0)))
        return Fail(WorkbookReadError::TooLarge);
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        return Fail(WorkbookReadError::Damaged);
    bytes->clear();
    char chunk[16384];
    int got = 0;
    // The header's size is not trusted, not even to reserve room by: inflating stops at the budget
    // whatever it says.
    while ((got = unzReadCurrentFile(m_zip, chunk, sizeof chunk)) > 0) {
        // Tested before appending, so the array never grows past the budget.
        if (bytes->size() + got > budget) {
            unzCloseCurrentFile(m_zip);
            return Fail(WorkbookReadError::TooLarge);
        }
        bytes->append(chunk, got);
    }
    // Closing a fully read part is where minizip reports a checksum mismatch, so its result counts
    // as much as that of the reads.
    const int closed = unzCloseCurrentFile(m_zip);
    if (got < 0 || closed != UNZ_OK)
        return Fail(WorkbookReadError::Damaged);
    m_inflated += bytes->size();
    return true;
}

bool XlsxReader::ReadRelationships(const QString& partName, QHash<QString, Relationship>* relationships)
{
    const QString relsName = RelationshipsPartOf(partName);
    // A part without relationships is valid: the hash stays empty and this is no failure.
    if (!HasPart(relsName))
        return true;
    QByteArray bytes;
    if (!ReadPart(relsName, &bytes))
        return false;
    // Targets are relative to the folder of the source part, not to the _rels folder that holds
    // this list.
    const QString folder = FolderOf(partName);
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // Such a target lies outside the zip and names no part.
        if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        Relationship relationship;
        relationship.type = attributes.value(QLatin1String("Type")).toString();
        relationship.target = ResolveTarget(folder, attributes.value(QLatin1String("Target")).toString());
        // A repeated Id replaces the earlier entry.
        relationships->insert(attributes.value(QLatin1String("Id")).toString(), relationship);
    }
    // atEnd is also true after a parse error, so leaving the loop does not yet mean that the XML
    // was sound.
    if (xml.hasError())
        return Fail(WorkbookReadError::Damaged);
    return true;
}

QString XlsxReader::MainPartName()
{
    QHash<QString, Relationship> relationships;
    // The empty name here comes with an error already in m_error, which Read tests first.
    if (!ReadRelationships(QString(), &relationships))
        return QString();
    for (const Relationship& relationship : relationships) {
        if (TypeIs(relationship.type, QLatin1String("officeDocument")))
            return relationship.target;
    }
    // The usual name, tried when the root names no main part; Read still checks that it exists.
    return QStringLiteral("xl/workbook.xml");
}

bool XlsxReader::ReadWorkbookPart(const QString& name, std::vector<SheetEntry>* sheets)
{
    QByteArray bytes;
    if (!ReadPart(name, &bytes))
        return false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        // Tested before adding, so exactly m_limits.sheets entries fit. Sheets that wantSheet
        // later declines count as well.
        if (static_cast<int>(sheets->size()) >= m_limits.sheets)
            return Fail(WorkbookReadError::TooLarge);
        const QXmlStreamAttributes attributes = xml.attributes();
        sheets->push_back({attributes.value(QLatin1String("name")).toString(),
                           NamespacedAttribute(attributes, QLatin1String("id"))});
    }
    if (xml.hasError())
        return Fail(WorkbookReadError::Damaged);
    return true;
}

bool XlsxReader::CountCell()
{
    // With a limit of 10 the tenth call passes and the eleventh fails.
    if (++m_cells > m_limits.cells)
        return Fail(WorkbookReadError::TooLarge);
    return true;
}

bool XlsxReader::CheckHeader(const WorkbookSheet& sheet)
{
    // Without a callback every header is accepted; with one, an empty answer means accepted and
    // any other text is the reason for refusing.
    if (!m_limits.checkHeader)
        return true;
    const QString refusal = m_limits.checkHeader(sheet);
    if (refusal.isEmpty())
        return true;
    m_refusal = refusal;
    return Fail(WorkbookReadError::Refused);
}

bool XlsxReader::ReadSharedStrings(const QString& name)
{
    QByteArray bytes;
    if (!ReadPart(name, &bytes))
        return false;
    PartXml part(bytes);
    QXmlStreamReader& xml = part.Reader();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            if (!CountCell())
                return false;
            // Empty items are stored too: cells refer to strings by position, and leaving one out
            // would shift all that follow.
            m_sharedStrings.append(ReadStringItem(xml));
        }
    }
    if (xml.hasError())
        return Fail(WorkbookReadError::Damaged);
    return true;
}

bool XlsxReader::ReadCell(QXmlStreamReader& xml, int row, int column, WorkbookSheet& sheet)
{
    // The copy keeps the attribute texts while the reader moves on.
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView type = attributes.value(QLatin1String("t"));
    QString value;
    bool hasValue = false;
    bool inlineText = false;
    // Stops on the end tag of the cell, from where the loop in ReadSheet reads on.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v")) {
            value = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            value = ReadStringItem(xml);
            hasValue = inlineText = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return Fail(WorkbookReadError::Damaged);
    if (!hasValue)
        return true;   // a cell with a style only
    // Only cells with a value are charged, so a sheet full of formatted blanks does not use up the
    // budget.
    if (!CountCell())
        return false;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        // Indexes count from 0. When the workbook has no shared strings the list is empty, and any
        // index is damage.
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            return Fail(WorkbookReadError::Damaged);
        sheet.SetText(row, column, m_sharedStrings[index]);
    } else if (type == QLatin1String("b")) {
        sheet.SetLogical(row, column, value.trimmed() == QLatin1String("1"));
    } else if (type == QLatin1String("e") && !inlineText) {
        sheet.SetError(row, column, value);
    } else if (inlineText || type == QLatin1String("str") || type == QLatin1String("inlineStr")
               || type == QLatin1String("d")) {
        // Dates of type "d" stay texts as they are written in the file.
        sheet.SetText(row, column, value);
    } else {
        // Cells with no type, "n" or an unknown type come here. An empty <v> adds no cell to the
        // sheet, though it has been counted.
        if (value.trimmed().isEmpty())
            return true;
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok)
            return Fail(WorkbookReadError::Damaged);
        sheet.SetNumber(row, column, number);
    }
    return true;
}

bool XlsxReader::ReadSheet(const QString& name, WorkbookSheet& sheet)
{
    QByteArray bytes;
    if (!ReadPart(name, &bytes))
        return false;
    PartXml part(bytes);
    QXmlStreamReader& xml = part.Reader();
    // Position of the last row and cell seen, from which elements without a reference take theirs.
    // Row 0 means that no <row> has come yet.
    int row = 0;
    int column = 0;
    bool headerChecked = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            // The header is checked when a row starts and earlier ones have left cells, so it is
            // complete and a refusal saves reading the rest. With row 1 empty and row 2 filled,
            // this happens at the start of row 3.
            if (!headerChecked && sheet.CellCount() > 0) {
                headerChecked = true;
                if (!CheckHeader(sheet))
                    return false;
            }
            // A row without its number follows the one before it.
            const QStringView number = xml.attributes().value(QLatin1String("r"));
            bool ok = true;
            const int next = number.isEmpty() ? row + 1 : number.toInt(&ok);
            if (!ok || next < 1 || next > WorkbookSheet::kMaxRows)
                return Fail(WorkbookReadError::Damaged);
            row = next;
            // The first cell without a reference then lands in column 1.
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            int cellRow = row;
            // After C5 a cell without a reference goes to column 4, D. A reference overrides both
            // values, but it does not change row for the cells after it.
            int cellColumn = column + 1;
            if (!reference.isEmpty() && !ParseCellReference(reference, &cellRow, &cellColumn))
                return Fail(WorkbookReadError::Damaged);
            // Parsed references are already in range; this catches a cell before the first <row>
            // and one that would follow the last column.
            if (cellRow < 1 || cellColumn > WorkbookSheet::kMaxColumns)
                return Fail(WorkbookReadError::Damaged);
            // Set before reading, so a cell holding only a style still moves the next one along.
            column = cellColumn;
            if (!ReadCell(xml, cellRow, cellColumn, sheet))
                return false;
        }
    }
    if (xml.hasError())
        return Fail(WorkbookReadError::Damaged);
    // A sheet whose only filled row is its last never meets a later row, so its header is checked
    // here. A sheet without cells passes unchecked.
    return headerChecked || sheet.CellCount() == 0 || CheckHeader(sheet);
}

// Walks from the main part to its sheets, each step only when those before it succeeded. Failures
// inside are not returned one by one but collected from m_error at the end.
WorkbookReadResult XlsxReader::Read()
{
    WorkbookReadResult result;
    if (!m_zip) {
        result.error = WorkbookReadError::NotWorkbook;
        return result;
    }
    const QString mainPart = MainPartName();
    // An error from indexing or from the root relationships takes precedence over NotWorkbook.
    if (m_error == WorkbookReadError::None && (mainPart.isEmpty() || !HasPart(mainPart)))
        Fail(WorkbookReadError::NotWorkbook);
    QHash<QString, Relationship> relationships;
    std::vector<SheetEntry> sheets;
    if (m_error == WorkbookReadError::None && ReadRelationships(mainPart, &relationships)
        && ReadWorkbookPart(mainPart, &sheets)) {
        QString sharedStrings;
        for (const Relationship& relationship : relationships) {
            if (TypeIs(relationship.type, QLatin1String("sharedStrings")))
                sharedStrings = relationship.target;
        }
        // Shared strings are optional, as cells may hold their texts inline.
        if (sharedStrings.isEmpty() || ReadSharedStrings(sharedStrings)) {
            for (const SheetEntry& entry : sheets) {
                const auto it = relationships.constFind(entry.relationId);
                // A sheet entry whose id leads nowhere makes the whole workbook damaged.
                if (it == relationships.constEnd()) {
                    Fail(WorkbookReadError::Damaged);
                    break;
                }
                if (!TypeIs(it->type, QLatin1String("worksheet")))
                    continue;   // a chart sheet holds no cells
                // A declined sheet is neither inflated nor added to the book.
                if (m_limits.wantSheet && !m_limits.wantSheet(entry.name))
                    continue;
                // The reference from AddSheet is used up before the next sheet is added, which
                // could move it.
                if (!ReadSheet(it->target, result.book.AddSheet(entry.name)))
                    break;
            }
        }
    }
    result.error = m_error;
    result.refusal = m_refusal;
    // Sheets read before the failure are dropped, so a result with an error never carries a
    // partial book.
    if (result.error != WorkbookReadError::None)
        result.book = Workbook();
    return result;
}

WorkbookReadResult ReadWorkbook(const QByteArray& bytes, const WorkbookReadLimits& limits)
{
    WorkbookReadResult result;
    if (bytes.size() > limits.fileBytes) {
        result.error = WorkbookReadError::TooLarge;
        return result;
    }
    // Tested apart from other non-zip input so that the old binary format gets its own message.
    if (bytes.startsWith(kLegacyMagic)) {
        result.error = WorkbookReadError::LegacyFormat;
        return result;
    }
    if (!bytes.startsWith(kZipMagic)) {
        result.error = WorkbookReadError::NotWorkbook;
        return result;
    }
    XlsxReader reader(bytes, limits);
    return reader.Read();
}

WorkbookReadResult ReadWorkbookFile(const QString& path, const WorkbookReadLimits& limits)
{
    WorkbookReadResult result;
    QFile file(path);
    // isFile turns away a directory and a missing path before the open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.error = WorkbookReadError::CannotOpen;
        return result;
    }
    if (file.size() > limits.fileBytes) {
        result.error = WorkbookReadError::TooLarge;
        return result;
    }
    // One byte above the limit is asked for: a file that grew since size() was tested then comes
    // out too long, and ReadWorkbook refuses it instead of taking a cut-off copy.
    const QByteArray bytes = file.read(limits.fileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = WorkbookReadError::CannotOpen;
        return result;
    }
    return ReadWorkbook(bytes, limits);
}

QString WorkbookReadErrorText(WorkbookReadError error)
{
    switch (error) {
    case WorkbookReadError::None:
        return QString();
    case WorkbookReadError::CannotOpen:
        return LoadString(IDS_CANNOT_OPEN_WORKBOOKREADER);
    case WorkbookReadError::NotWorkbook:
        return LoadString(IDS_NOT_WORKBOOK);
    case WorkbookReadError::LegacyFormat:
        return LoadString(IDS_LEGACY_WORKBOOK);
    case WorkbookReadError::Damaged:
        return LoadString(IDS_DAMAGED_WORKBOOK);
    case WorkbookReadError::TooLarge:
        return LoadString(IDS_WORKBOOK_TOO_LARGE);
    // The text for a refusal is not fixed; it travels in the result's refusal field.
    case WorkbookReadError::Refused:
        return QString();
    }
    return QString();
}

QString FindExcelDriver(const QString& searchText)
{
    // The installed readers, in the order they are asked; this program brings one.
    const QStringList installed{QString::fromLatin1(kWorkbookReaderName)};
    for (const QString& name : installed) {
        // The search text may be any part of the name, in the same case: "Excel" matches and
        // "excel" does not. An empty search text matches the first reader.
        if (name.contains(searchText, Qt::CaseSensitive))
            return name;
    }
    return QString();
}
