// Writes the first corpus of every fuzz target into the folder given, one subfolder per target,
// from the tests' own fixtures: the test installation's definition files, the project bytes and
// hand-made workbooks of the tests, and files the program's writers make of the fixture store.
#include "CommSettingsFile.h"
#include "CsvFile.h"
#include "DeviceNamesFile.h"
#include "FuzzSupport.h"
#include "ModbusFrames.h"
#include "ModuleDatagrams.h"
#include "ParamSetCsv.h"
#include "ParamSetWorkbook.h"
#include "ProjectBytes.h"
#include "Workbook.h"
#include "WorkbookWriter.h"
#include "XlsxParts.h"
#include "graph/GraphDataFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Parent of all the target folders. main sets it from the command line before the first Put, which
// builds its paths on it.
QString g_root;

// Writes one seed to g_root/target/name, making the folder if needed and replacing a seed of the
// same name. A failed open or a short write ends the program with status 1, so an incomplete
// corpus is not taken for a finished one.
void Put(const char* target, const QString& name, const QByteArray& bytes)
{
    const QString dir = g_root + QLatin1Char('/') + QLatin1String(target);
    QFile file(dir + QLatin1Char('/') + name);
    // The folder has to exist before the open, because QFile::open makes no directories; the ||
    // chain keeps that order and stops at the first failure.
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Returns a whole file, or ends the program with status 1: a missing source file must not turn
// into an empty seed.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

// WriteWorkbookFile writes to a path, so the bytes take a detour through a temporary folder.
// ReadAll has them in memory before the folder is deleted on return.
QByteArray WorkbookBytes(const Workbook& book)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    if (!dir.isValid() || WriteWorkbookFile(book, path) != WorkbookWriteResult::Ok)
        std::exit(1);
    return ReadAll(path);
}

// Four curves and three rows of made-up values, 10 * i + c, so each cell tells its place: row 2,
// curve 3 holds 23. The times run 10:00:00.000, 10:00:01.100, 10:00:02.200. Both the CSV and the
// workbook seed are made from it.
GraphFileData GraphData()
{
    GraphFileData data;
    const char* names[4] = {"Output Frequency", "Output Current", "No display", "DC Voltage"};
    for (int c = 0; c < 4; ++c) {
        data.itemName[c] = QString::fromLatin1(names[c]);
        data.minText[c] = QStringLiteral("0.00");
        data.maxText[c] = QStringLiteral("50.00");
    }
    for (int i = 0; i < 3; ++i) {
        GraphFileRow row;
        for (int c = 0; c < 4; ++c)
            row.values[c] = QString::number(10 * i + c);
        row.timeText = QStringLiteral("10:00:0%1.%2").arg(i).arg(100 * i, 3, 10, QLatin1Char('0'));
        data.rows.push_back(row);
    }
    return data;
}

// Builds an input as fuzz_modbus_reply takes it apart: kind, first register with the high byte
// first, count less one, then the reply with its CRC. The target adds the one back, so 16 is
// stored as 15 and read as 1 + 15 % 125 = 16; count must lie in 1 to 125 for that to hold.
QByteArray ModbusSeed(quint8 kind, quint16 first, quint8 count, QByteArray reply)
{
    // Room for the two CRC bytes comes first; AppendCrc is then given the length without them and
    // fills them in behind the reply.
    reply.resize(reply.size() + 2);
    AppendCrc(reinterpret_cast<quint8*>(reply.data()), quint32(reply.size() - 2));
    return QByteArray(1, char(kind)) + char(first >> 8) + char(first & 0xFF) + char(count - 1) + reply;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    LoadFuzzResources();
    const CParamStore& store = FuzzStore();
    const QString fixtures = QStringLiteral(K740_FUZZ_FIXTURES "/");
    const QString data = QStringLiteral(K740_FUZZ_DATA "/");

    // The three project seeds differ mainly in how they end: with the full tail, with nothing
    // after the graph, and with a single integer there.
    Put("fuzz_project", QStringLiteral("whole"), Head() + Blocks() + Graph() + Tail());
    Put("fuzz_project", QStringLiteral("no-tail"), Head(1) + Blocks() + Graph());
    Put("fuzz_project", QStringLiteral("base-flag-only"), Head() + Blocks() + Graph() + I32(1));

    // A fixed time instead of the current one keeps the exported bytes the same from run to run.
    const QDateTime when(QDate(2026, 3, 14), QTime(9, 26, 53));
    const QByteArray paramSet = CCsvFile::LinesToBytes(ParamSetCsvLines(store, QStringLiteral("K740-2P5-Hxx"), when));
    const QByteArray graphCsv = CCsvFile::LinesToBytes(GraphCsvLines(GraphData()));
    Put("fuzz_paramset_csv", QStringLiteral("export"), paramSet);
    Put("fuzz_graph_csv", QStringLiteral("export"), graphCsv);
    // The exports also seed the line reader, which both CSV imports sit on.
    Put("fuzz_csv_lines", QStringLiteral("paramset"), paramSet);
    Put("fuzz_csv_lines", QStringLiteral("graph"), graphCsv);

    Put("fuzz_workbook", QStringLiteral("paramset"), WorkbookBytes(ParamSetWorkbook(store)));
    Put("fuzz_workbook", QStringLiteral("graph"), WorkbookBytes(GraphWorkbook(GraphData())));
    // A sheet the program's own writer need not produce: shared, inline, plain string, number and
    // boolean cells side by side, and no row 2. Cell A3 points at shared string 1, whose text is
    // split over two runs that join to "00-00 Mode".
    const std::vector<HandSheet> sheets{
        {QStringLiteral("Group0"),
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>Factory_Setting</t></is></c>"
         "<c r=\"C1\" t=\"str\"><v>Current_Value</v></c></row><row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c>"
         "<c r=\"B3\"><v>1</v></c><c r=\"C3\" t=\"b\"><v>0</v></c></row>"}};
    Put("fuzz_workbook", QStringLiteral("hand"),
        MakeZip(HandWorkbookParts(sheets, "<si><t>Parameter_Descriptions</t></si><si><r><t>00-00 Mo</t></r><r><t>de</t></r></si>")));

    // The leading zero byte picks sheet "Group0" and the second one parts the sheet from the
    // shared strings. Both are added as single chars, since a string literal would end at the zero
    // and add nothing.
    Put("fuzz_workbook_parts", QStringLiteral("group0"),
        QByteArray(1, '\0') + sheets[0].sheetData + '\0'
            + "<si><t>Parameter_Descriptions</t></si><si><r><t>00-00 Mo</t></r><r><t>de</t></r></si>");
    // The graph sheet has its header in row 2 as inline strings; the rows below use shared
    // strings, so one seed covers both kinds of cell.
    QByteArray graphSheet = "<row r=\"2\">";
    const char* header[6] = {"Index", "Output Frequency", "Output Current", "No display", "DC Voltage", "Time"};
    for (int c = 0; c < 6; ++c)
        graphSheet += QByteArray("<c r=\"") + char('A' + c) + "2\" t=\"inlineStr\"><is><t>" + header[c] + "</t></is></c>";
    graphSheet += "</row>";
    const char* rows[3][6] = {{"Min", "0.00", "0.00", "0.00", "0.00", ""},
                              {"Max", "50.00", "50.00", "50.00", "50.00", ""},
                              {"1", "10", "11", "12", "13", "10:00:00.000"}};
    // Table row r goes to sheet row r + 3, and its cell c points at shared string 6 * r + c. For r
    // = 2, c = 3 that is cell D5 with string 15, the text "12".
    for (int r = 0; r < 3; ++r) {
        const QByteArray number = QByteArray::number(r + 3);
        graphSheet += "<row r=\"" + number + "\">";
        for (int c = 0; c < 6; ++c)
            graphSheet += QByteArray("<c r=\"") + char('A' + c) + number + "\" t=\"s\"><v>" + QByteArray::number(6 * r + c)
                + "</v></c>";
        graphSheet += "</row>";
    }
    // The strings must follow in the same row by row order as the indexes above. Empty texts get
    // an entry too, or every later index would point one string too far.
    QByteArray graphStrings;
    for (const auto& row : rows)
        for (const char* text : row)
            graphStrings += QByteArray("<si><t>") + text + "</t></si>";
    // First byte 15 makes the target name the sheet "GraphData" and run the graph import.
    Put("fuzz_workbook_parts", QStringLiteral("graph"), QByteArray(1, char(15)) + graphSheet + '\0' + graphStrings);

    for (const char* name : {"PARAM.DAT", "IntialParam.DAT", "K740MOTORPARAM.DAT"}) {
        const char* target = name[0] == 'P' ? "fuzz_param_dat" : name[0] == 'I' ? "fuzz_init_param" : "fuzz_motor_param";
        Put(target, QStringLiteral("fixture"), ReadAll(fixtures + QLatin1String(name)));
        Put(target, QStringLiteral("shipped"), ReadAll(data + QLatin1String(name)));
    }
    Put("fuzz_model_list", QStringLiteral("shipped"), ReadAll(data + QStringLiteral("K740.SPE")));

    CommSettings settings;
    Put("fuzz_comm_settings", QStringLiteral("default"), FormatCommSettings(settings));
    settings.portPath = QStringLiteral("/dev/ttyUSB0");
    // 3 is the highest baud index fuzz_comm_settings accepts, so the seed sits on the edge of the
    // range.
    settings.baudIndex = 3;
    settings.parityIndex = 0;
    settings.stationText = QStringLiteral("1,2,5");
    Put("fuzz_comm_settings", QStringLiteral("serial"), FormatCommSettings(settings));

    DeviceNamesFile names;
    names.portLine = QStringLiteral("TCPIP");
    names.hasSavedDevice = true;
    names.savedDevice = QStringLiteral("00-20-4a-01-02-03");
    DeviceSearchRecord module;
    // The first module has the saved device's address and a name, the second an address one higher
    // and no name. push_back copies the record, so it can be refilled for the second.
    module.mac = names.savedDevice;
    module.name = QStringLiteral("Pump");
    names.modules.push_back(module);
    module.mac = QStringLiteral("00-20-4a-01-02-04");
    module.name = QString();
    names.modules.push_back(module);
    Put("fuzz_device_names", QStringLiteral("tcpip"), FormatDeviceNames(names));

    // The seeds mix CRLF and bare LF line ends, and a device path with a COM name, to give the
    // parser both forms of each.
    Put("fuzz_handoff", QStringLiteral("open"), "1\r\n/home/engineer/Pump station.kf7\r\n");
    Put("fuzz_handoff", QStringLiteral("connect"), "2\nCOM1\n19200\n802\n3\n1\n");
    Put("fuzz_handoff", QStringLiteral("connect-dev"), "2\r\n/dev/ttyUSB0\r\n9600\r\n811\r\n32\r\n0\r\n");

    // The lengths are spelled out because the replies contain zero bytes, at which a plain literal
    // would end. Here two registers make the byte count 4.
    Put("fuzz_modbus_reply", QStringLiteral("read"), ModbusSeed(0, 0x0D00, 2, QByteArray("\x01\x03\x04\x04\xB5\x00\x01", 7)));
    // An exception reply carries the request's function with the top bit set, 0x03 becoming 0x83,
    // and then the exception code.
    Put("fuzz_modbus_reply", QStringLiteral("exception"), ModbusSeed(0, 0x2523, 16, QByteArray("\x01\x83\x02", 3)));
    // A write reply echoes the request, so register 0x2502 and value 0x1234 must equal what the
    // target sends for this kind.
    Put("fuzz_modbus_reply", QStringLiteral("write"), ModbusSeed(1, 0x2502, 1, QByteArray("\x01\x06\x25\x02\x12\x34", 6)));
    Put("fuzz_modbus_reply", QStringLiteral("write-multiple"), ModbusSeed(2, 0x0000, 4, QByteArray("\x01\x10\x00\x00\x00\x04", 6)));

    // A script of the receive path: request byte, piece count, then mode, length and bytes of each.
    const auto piece = [](int mode, const QByteArray& bytes) { return QByteArray(1, char(mode)) + char(bytes.size()) + bytes; };
    // ModbusSeed is used only for its CRC: mid(4) cuts off the four bytes that describe the
    // request and leaves the bare reply, here 7 + 2 = 9 bytes.
    const QByteArray readReply = ModbusSeed(0, 0, 1, QByteArray("\x01\x03\x04\x04\xB5\x00\x01", 7)).mid(4);
    const QByteArray writeReply = ModbusSeed(0, 0, 1, QByteArray("\x01\x06\x25\x02\x12\x34", 6)).mid(4);
    const QByteArray exception = ModbusSeed(0, 0, 1, QByteArray("\x01\x83\x02", 3)).mid(4);
    Put("fuzz_serial_receive", QStringLiteral("read"), QByteArray("\x02\x01", 2) + piece(0, readReply));
    // Three transactions. A read of two registers (request byte 2, 1 + (2 >> 1) % 8 = 2) gets
    // three reply bytes at once, 0xFF twice, and the other six only after it has ended. A write
    // then gets its reply doubled, and a read of one register gets an exception.
    Put("fuzz_serial_receive", QStringLiteral("pieces-late-doubled"),
        QByteArray("\x02\x03", 2) + piece(0, readReply.left(3)) + piece(2, readReply.mid(3)) + piece(1, "\xFF")
            + QByteArray("\x01\x01", 2) + piece(1, writeReply) + QByteArray("\x00\x01", 2) + piece(0, exception));
    Put("fuzz_profile", QStringLiteral("profile"),
        "[Recent File List]\nFile1=/home/engineer/Pump station.kf7\nFile2=/tmp/a.kf7\n"
        "[My Recent File List]\nMyFile1=/home/engineer/\xE6\xB3\xB5.kf7\n"
        "[Link]\nReplyAllowance=250\nDataPort=10001\nSearchAddress=192.168.1.255\nSearchPort=30718\n"
        "SearchLocalPort=0\nSearchWait=500\n");
    // This set comes from the build directory, so it has to be built before the program runs;
    // otherwise ReadAll ends it here.
    Put("fuzz_resource_set", QStringLiteral("zh"), ReadAll(QStringLiteral(K740_FUZZ_BUILD_DIR "/ResDll-zh.rcc")));

    // The answer code sits in byte 3 and the module's address in bytes 24 to 29, where
    // fuzz_search_answer compares it with the parsed text.
    QByteArray search(30, '\0');
    search[3] = char(ModuleProtocol::kSearchAnswer);
    search.replace(24, 6, QByteArray("\x00\x20\x4a\x01\x02\x03", 6));
    Put("fuzz_search_answer", QStringLiteral("search"), search);
    // Here the address follows the code directly, in bytes 4 to 9, and equals the mac0 for which
    // the target parses the answer.
    Put("fuzz_search_answer", QStringLiteral("address"), QByteArray("\x00\x00\x00\xF9\x00\x20\x4a\x01\x02\x03\x00", 11));
    return 0;
}
