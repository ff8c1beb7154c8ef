// Feeds hostile workbooks, and workbooks just inside the bounds, to the readers of File > Import
// (the parameter set) and of the graph watch's Import (the curves), as each import reads a file,
// and reports the time and the growth of the peak resident memory of each read against the aim:
// a hostile file is refused within 0.5 s and with under 100 MB of growth. A curve workbook at the
// bounds, the largest export included, is read, or refused only at its last rows, as slowly as
// the sheet it holds: its figures are reported, not held to the aim.
//   bench_workbook_imports
#include "ParamSetWorkbook.h"
#include "ParamStore.h"
#include "ResourceSet.h"
#include "Workbook.h"
#include "WorkbookReader.h"
#include "WorkbookWriter.h"
#include "XlsxParts.h"
#include "graph/GraphCurves.h"
#include "graph/GraphDataFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

namespace {
constexpr double kAimSeconds = 0.5;
constexpr long kAimKiB = 100 * 1024;

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS").
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == std::string(field) + ":") {
            status >> value;
            return value;
        }
        std::getline(status, key);
    }
    return 0;
}

// Starts counting the peak resident memory afresh from what is resident now.
long ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKiB("VmRSS");
}

QByteArray InlineCell(int row, int column, const QByteArray& text)
{
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"};
    return "<c r=\"" + QByteArray(letters[(column - 1) % 16]) + QByteArray::number(row)
        + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

QByteArray Row(int row, const QByteArray& cells)
{
    return "<row r=\"" + QByteArray::number(row) + "\">" + cells + "</row>";
}

// The header rows each import looks for: the parameter sheet's column names, and the curve
// sheet's row 2 as the export writes it.
QByteArray ParamHeader()
{
    return Row(1, InlineCell(1, 1, "Parameter_Descriptions") + InlineCell(1, 2, "Factory_Setting")
                      + InlineCell(1, 3, "Current_Value"))
        + Row(2, InlineCell(2, 1, "Parameter") + InlineCell(2, 2, "Factory") + InlineCell(2, 3, "Current"));
}

QByteArray GraphHeader()
{
    QByteArray cells = InlineCell(2, 1, "Index");
    for (int c = 2; c <= 5; ++c)
        cells += InlineCell(2, c, "Output Frequency");
    return Row(2, cells + InlineCell(2, 6, "Time"));
}

// count number cells under a header, six to a row from row 5.
QByteArray ManyCells(const QByteArray& header, int count)
{
    QByteArray data = header;
    data.reserve(qsizetype(count) * 18 + header.size());
    for (int row = 5, left = count; left > 0; ++row) {
        data += "<row r=\"" + QByteArray::number(row) + "\">";
        for (int c = 0; c < 6 && left > 0; ++c, --left)
            data += "<c><v>1</v></c>";
        data += "</row>";
    }
    return data;
}

// The same sheet data for the sheet each import reads.
QByteArray ForBothImports(const std::function<QByteArray(const QByteArray& header)>& sheetData,
                          const QByteArray& sharedStrings = QByteArray())
{
    return MakeZip(HandWorkbookParts({{QStringLiteral("GraphData"), sheetData(GraphHeader())},
                                      {QStringLiteral("Group0"), sheetData(ParamHeader())}},
                                     sharedStrings));
}

QByteArray GroupSheets(const QByteArray& sheetData)
{
    std::vector<HandSheet> sheets;
    for (int group = 0; group < kGroupCount; ++group)
        sheets.push_back({QStringLiteral("Group") + QString::number(group), sheetData});
    return MakeZip(HandWorkbookParts(sheets));
}

QByteArray FourSheetsOfLongText()
{
    const QByteArray text(63 * 1024 * 1024, 'x');
    std::vector<HandSheet> sheets;
    for (const char* name : {"GraphData", "Group0", "Group1", "Group2"})
        sheets.push_back({QString::fromLatin1(name), Row(1, InlineCell(1, 1, text))});
    return MakeZip(HandWorkbookParts(sheets));
}

QByteArray ManySharedStrings(int count)
{
    QByteArray items;
    items.reserve(qsizetype(count) * 16);
    for (int i = 0; i < count; ++i)
        items += "<si><t>" + QByteArray::number(i % 1000) + "</t></si>";
    return ForBothImports([](const QByteArray& header) { return header; }, items);
}

// The largest curve file the export writes that the import takes: every sample row, each value
// and time text of its own.
QByteArray LargestCurveExport(const QString& path)
{
    GraphFileData data;
    for (int c = 0; c < 4; ++c) {
        data.itemName[c] = QStringLiteral("Output Frequency");
        data.minText[c] = QStringLiteral("0.00");
        data.maxText[c] = QStringLiteral("400.00");
    }
    data.rows.resize(kMaxGraphFileRows);
    for (int i = 0; i < kMaxGraphFileRows; ++i) {
        for (int c = 0; c < 4; ++c)
            data.rows[size_t(i)].values[c] = QString::number(i * 4 + c) + QStringLiteral(".25");
        const int ms = i * 100;
        data.rows[size_t(i)].timeText = QString::asprintf("%02d:%02d:%02d.%03d", ms / 3600000 % 24, ms / 60000 % 60,
                                                          ms / 1000 % 60, ms % 1000);
    }
    if (WriteWorkbookFile(GraphWorkbook(data), path) != WorkbookWriteResult::Ok)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sheets that fill a reader's bounds with inline texts: as many cells as it lets through, each as
// long as the part size then lets it be, the parts together just inside the total.
QByteArray FillsTheBounds(const QString& sheet, const QByteArray& header, const WorkbookReadLimits& limits,
                          int sheets, int columns)
{
    const int cells = limits.cells / sheets - 64;
    // Room for the part's frame and for the workbook's own small parts.
    const qint64 partBytes = std::min(limits.partBytes, limits.totalBytes / sheets) - 8192;
    const int firstRow = sheet == QLatin1String("GraphData") ? 5 : 3;
    const qint64 perCell = partBytes / cells;
    const int textLength = std::max(1, int(perCell - InlineCell(99999, 1, "").size() - 20 / columns));
    std::vector<HandSheet> parts;
    for (int s = 0; s < sheets; ++s) {
        QByteArray data = header;
        data.reserve(partBytes);
        for (int row = firstRow, left = cells; left > 0; ++row) {
            QByteArray cellsOfRow;
            for (int c = 1; c <= columns && left > 0; ++c, --left)
                cellsOfRow += InlineCell(row, c, QByteArray::number(row % 10).repeated(textLength));
            const QByteArray next = Row(row, cellsOfRow);
            if (data.size() + next.size() > partBytes)
                break;
            data += next;
        }
        parts.push_back({sheets == 1 ? sheet : sheet + QString::number(s), data});
    }
    return MakeZip(HandWorkbookParts(parts));
}

struct Reading {
    double seconds = 0.0;
    long growthKiB = 0;
    QString outcome;
};

Reading Measure(const std::function<QString()>& read)
{
    const long before = ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    Reading reading;
    reading.outcome = read();
    reading.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    reading.growthKiB = StatusKiB("VmHWM") - before;
    return reading;
}

QString Outcome(const WorkbookReadResult& read)
{
    if (read.error == WorkbookReadError::Refused)
        return QStringLiteral("refused: ") + read.refusal;
    if (read.error != WorkbookReadError::None)
        return QStringLiteral("refused: ") + WorkbookReadErrorText(read.error);
    return QString();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!ResourceSet::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/ResDll-en.rcc"))) {
        std::fprintf(stderr, "bench_workbook_imports: no ResDll-en.rcc beside the program\n");
        return 1;
    }
    CParamStore store;
    store.LoadParamDefinitions(QStringLiteral(K740_BENCH_DATA "/PARAM.DAT"));
    QTemporaryDir dir;

    std::printf("building the workbooks...\n");
    const WorkbookReadLimits paramLimits = ParamSetWorkbookLimits(store);
    const WorkbookReadLimits graphLimits = GraphWorkbookLimits();
    const struct {
        const char* what;
        QByteArray bytes;
        bool curvesAtTheBounds = false;
    } files[] = {
        {"four sheets of 63 MiB inline text", FourSheetsOfLongText()},
        {"1.98 M cells under each header", ForBothImports([](const QByteArray& h) { return ManyCells(h, 1980000); })},
        {"2.2 M cells under each header", ForBothImports([](const QByteArray& h) { return ManyCells(h, 2200000); })},
        {"2.2 M shared strings", ManySharedStrings(2200000)},
        {"curve sheet one cell past the cell bound",
         MakeZip(HandWorkbookParts({{QStringLiteral("GraphData"), ManyCells(GraphHeader(), graphLimits.cells)}})), true},
        {"group sheets one cell past the cell bound", GroupSheets(ManyCells(ParamHeader(), paramLimits.cells / kGroupCount))},
        {"largest curve export", LargestCurveExport(dir.filePath(QStringLiteral("export.xlsx"))), true},
        {"curve sheet filling the curve bounds", FillsTheBounds(QStringLiteral("GraphData"), GraphHeader(), graphLimits, 1, 6),
         true},
        {"group sheets filling the parameter bounds",
         FillsTheBounds(QStringLiteral("Group"), ParamHeader(), paramLimits, kGroupCount, 8)},
    };

    std::printf("%-42s %9s  %-8s %8s %10s  %s\n", "workbook", "file", "import", "time", "growth", "outcome");
    bool allMet = true;
    for (const auto& file : files) {
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        QFile out(path);
        if (file.bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size()) {
            std::fprintf(stderr, "bench_workbook_imports: cannot write %s\n", file.what);
            return 1;
        }
        out.close();
        const auto params = [&] {
            const WorkbookReadResult read = ReadWorkbookFile(path, ParamSetWorkbookLimits(store));
            if (read.error != WorkbookReadError::None)
                return Outcome(read);
            const WorkbookImportResult parsed = ParseParamSetWorkbook(read.book, store);
            return parsed.ok ? QStringLiteral("read") : QStringLiteral("read, not taken: ") + parsed.error;
        };
        const auto curves = [&] {
            const WorkbookReadResult read = ReadWorkbookFile(path, GraphWorkbookLimits());
            if (read.error != WorkbookReadError::None)
                return Outcome(read);
            GraphFileData data;
            if (!ParseGraphWorkbook(read.book, &data))
                return QStringLiteral("read, not taken");
            CGraphCurves plot;
            ApplyGraphFileData(plot, data);
            return QStringLiteral("read, %1 samples taken").arg(plot.m_clockTimes.size());
        };
        for (const auto& [import, run] : {std::pair{"params", std::function<QString()>(params)},
                                          std::pair{"curves", std::function<QString()>(curves)}}) {
            const Reading r = Measure(run);
            const bool held = !(file.curvesAtTheBounds && std::strcmp(import, "curves") == 0);
            const bool met = r.seconds < kAimSeconds && r.growthKiB < kAimKiB;
            allMet = allMet && (met || !held);
            std::printf("%-42s %6.2f MB  %-8s %6.3f s %7.1f MB  %s%s\n", file.what, file.bytes.size() / 1e6, import,
                        r.seconds, r.growthKiB / 1024.0, met ? "" : held ? "MISSES THE AIM; " : "past the aim; ",
                        qPrintable(r.outcome));
        }
    }
    std::printf(allMet ? "every hostile workbook refused within 0.5 s and 100 MB\n" : "some hostile workbooks miss the aim\n");
    return allMet ? 0 : 1;
}
