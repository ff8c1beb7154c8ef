/*
 * Carries the plot's settings and samples to CSV lines or a workbook and back. An export goes from
 * GraphExportData into GraphCsvLines or GraphWorkbook; an import goes through ParseGraphCsv or
 * ParseGraphWorkbook, which share the row check in TakeRow, and then into ApplyGraphFileData. Each
 * parser fills a local copy and assigns it to the caller's data at the very end, so a refused file
 * leaves that data as it was. Values travel as the texts shown to the user, not as plot units, and
 * are scaled afresh with the file's own limits when applied.
 */
#include "GraphDataFiles.h"

#include "CNumber.h"
#include "CsvFile.h"
#include "GraphCurves.h"
#include "LeadingNumber.h"
#include "LegacyCodec.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "Workbook.h"

#include <cmath>

namespace {
const QString kSheetName = QStringLiteral("GraphData");
constexpr int kHeaderRow = 2;
// Rows 3 and 4 between the header and the samples hold the limits. GraphWorkbookLimits counts its
// cells from this number, so the writer, the reader and the bounds move together.
constexpr int kFirstSampleRow = 5;

// A value field: empty (read as 0) or a number of the plot's range.
bool IsValueText(const QString& text)
{
    return std::isfinite(CAtof(text));
}

// The fields of a line as the export joined them. SplitFields drops an empty field after a final
// ",", and the header lines of curves with no item or no limits (a graph watch opened before any
// project) end with one.
QList<QByteArray> LineFields(const QByteArray& line)
{
    QList<QByteArray> fields;
    CCsvFile::SplitFields(line, &fields);
    // Zero bytes at the end of the line would hide a final comma, so they are stepped over first.
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == '\0')
        --end;
    // For "Min,,,," the split yields four fields, "Min" and three empty ones; the field added here
    // makes the five that ParseGraphCsv asks for.
    if (end > 0 && line[end - 1] == ',')
        fields << QByteArray();
    return fields;
}

// Takes the six fields of one sample row: the index in fields[0] is ignored, the next four are the
// values and the last is the time, kept as it stands. After a refusal the earlier rows are still
// in data, which is why the parsers pass a local copy.
bool TakeRow(const QString (&fields)[6], GraphFileData* data)
{
    GraphFileRow row;
    for (int c = 0; c < 4; ++c) {
        if (!IsValueText(fields[c + 1]))
            return false;
        row.values[c] = fields[c + 1];
    }
    row.timeText = fields[5];
    // Tested before the push, so row 100000 is still taken and one more fails the whole import.
    if (int(data->rows.size()) >= kMaxGraphFileRows)
        return false;
    data->rows.push_back(row);
    return true;
}
} // namespace

GraphFileData GraphExportData(const CGraphCurves& curves)
{
    GraphFileData data;
    for (int c = 0; c < 4; ++c) {
        data.itemName[c] = curves.m_itemName[c];
        data.minText[c] = curves.m_minText[c];
        data.maxText[c] = curves.m_maxText[c];
    }
    // The clock times decide the number of rows. A text deque that is shorter leaves its fields
    // empty, so a row keeps its place and its column count.
    const std::size_t count = curves.m_clockTimes.size();
    for (std::size_t i = 0; i < count; ++i) {
        GraphFileRow row;
        for (int c = 0; c < 4; ++c)
            row.values[c] = i < curves.m_curveTexts[c].size() ? curves.m_curveTexts[c][i] : QString();
        row.timeText = i < curves.m_timeTexts.size() ? curves.m_timeTexts[i] : QString();
        data.rows.push_back(row);
    }
    return data;
}

QList<QByteArray> GraphCsvLines(const GraphFileData& data)
{
    QList<QByteArray> lines;
    const auto header = [&](const char* first, const QString (&texts)[4]) {
        QList<QByteArray> fields{QByteArray(first)};
        for (const QString& text : texts)
            fields << ToLegacy(text);
        lines << CCsvFile::JoinFields(fields);
    };
    header("", data.itemName);
    header("Min", data.minText);
    header("Max", data.maxText);
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const GraphFileRow& row = data.rows[i];
        // The index counts from 0 in each export; it is the row's position, not a number kept with
        // the sample.
        QList<QByteArray> fields{QByteArray::number(qulonglong(i))};
        for (const QString& value : row.values)
            fields << ToLegacy(value);
        fields << ToLegacy(row.timeText);
        lines << CCsvFile::JoinFields(fields);
    }
    return lines;
}

bool ParseGraphCsv(const QList<QByteArray>& lines, GraphFileData* data)
{
    // The three header lines are enough: a file without samples is accepted and gives no rows.
    if (lines.size() < 3)
        return false;
    GraphFileData read;
    // Pointers to the three arrays in the order of the header lines, so that line k fills
    // headers[k]. The position of a line decides, not its label, which is not compared.
    QString (*headers[3])[4] = {&read.itemName, &read.minText, &read.maxText};
    for (int k = 0; k < lines.size(); ++k) {
        const QList<QByteArray> fields = LineFields(lines[k]);
        const int wanted = k < 3 ? 5 : 6;
        if (fields.size() != wanted)
            return false;
        QString texts[6];
        for (int f = 0; f < wanted; ++f)
            texts[f] = FromLegacy(fields[f]);
        if (k < 3) {
            for (int c = 0; c < 4; ++c)
                (*headers[k])[c] = texts[c + 1];
        } else if (!TakeRow(texts, &read)) {
            return false;
        }
    }
    *data = read;
    return true;
}

Workbook GraphWorkbook(const GraphFileData& data)
{
    Workbook book;
    WorkbookSheet& sheet = book.AddSheet(kSheetName);
    for (int column = 1; column <= 6; ++column)
        sheet.SetText(1, column, QString());
    sheet.SetText(kHeaderRow, 1, QStringLiteral("Index"));
    sheet.SetText(3, 1, QStringLiteral("Min"));
    sheet.SetText(4, 1, QStringLiteral("Max"));
    for (int c = 0; c < 4; ++c) {
        // Column 1 is for the index or label, so curves 0 to 3 stand in columns 2 to 5 and the
        // time in column 6. ParseGraphWorkbook reads the same places.
        sheet.SetText(2, c + 2, data.itemName[c]);
        sheet.SetText(3, c + 2, data.minText[c]);
        sheet.SetText(4, c + 2, data.maxText[c]);
    }
    sheet.SetText(kHeaderRow, 6, QStringLiteral("Time"));
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const int row = kFirstSampleRow + int(i);
        sheet.SetText(row, 1, QString::number(qulonglong(i)));
        for (int c = 0; c < 4; ++c)
            sheet.SetText(row, c + 2, data.rows[i].values[c]);
        sheet.SetText(row, 6, data.rows[i].timeText);
    }
    return book;
}

WorkbookReadLimits GraphWorkbookLimits()
{
    // Every cell a shared string of its own at worst. The export writes a cell in some 40 bytes
    // of its sheet's part ("<c r="F10004" t="s"><v>60023</v></c>" and its share of the row) and
    // a time or value text in 30 of the shared strings.
    constexpr int kSheetCells = 6 * (kFirstSampleRow - 2 + kMaxGraphFileRows);
    WorkbookReadLimits limits;
    // The sheet has at most 6 * 100003 = 600018 cells, and 48 bytes for each make 28800864, some
    // way above the 40 estimated. The total of twice that covers the sheet's part and the shared
    // strings.
    limits.partBytes = qint64(kSheetCells) * 48;
    limits.totalBytes = 2 * limits.partBytes;
    limits.fileBytes = limits.totalBytes;
    limits.cells = 2 * kSheetCells;
    // Both functions set here use only constants of the file and capture nothing, so they stay
    // valid after this function has returned.
    limits.wantSheet = [](const QString& name) { return name == kSheetName; };
    // Asked once, of the first row that holds cells: the export leaves row 1 out, a spreadsheet
    // program that saves the file again may keep it as empty cells.
    limits.checkHeader = [](const WorkbookSheet& sheet) {
        // The cells are ordered by row and then column, so the first one gives the lowest row. It
        // exists because the question comes with a row that holds cells.
        const int firstRow = sheet.Cells().begin()->first.first;
        // Row 1 passes if its cells are empty. The header in row 2 can't be tested at this point,
        // as this first row is what has been read.
        if (firstRow == kHeaderRow - 1) {
            for (const auto& [place, cell] : sheet.Cells())
                if (!cell.text.isEmpty())
                    return LoadString(IDS_IMPORT_FILE_ERROR_TEXT);
            return QString();
        }
        if (firstRow != kHeaderRow || sheet.Text(kHeaderRow, 1) != QLatin1String("Index")
            || sheet.Text(kHeaderRow, 6) != QLatin1String("Time"))
            return LoadString(IDS_IMPORT_FILE_ERROR_TEXT);
        return QString();
    };
    return limits;
}

bool ParseGraphWorkbook(const Workbook& book, GraphFileData* data)
{
    const WorkbookSheet* sheet = book.Sheet(kSheetName);
    if (!sheet)
        return false;
    GraphFileData read;
    for (int c = 0; c < 4; ++c) {
        read.itemName[c] = sheet->Text(2, c + 2);
        read.minText[c] = sheet->Text(3, c + 2);
        read.maxText[c] = sheet->Text(4, c + 2);
    }
    // The row limit is tested first, so no cell past the last possible row is asked for. A sheet
    // whose row 5 has an empty first cell gives no samples and is still accepted.
    for (int row = kFirstSampleRow; row <= WorkbookSheet::kMaxRows && !sheet->Text(row, 1).isEmpty(); ++row) {
        QString texts[6];
        for (int f = 0; f < 6; ++f)
            texts[f] = sheet->Text(row, f + 1);
        if (!TakeRow(texts, &read))
            return false;
    }
    *data = read;
    return true;
}

// "01:02:03.456" has its first colon at 2 and its last at 5, which gives 1, 2, 3 and 456, and so
// 3600 + 120 + 3 + 0.456 = 3723.456 seconds. Without a colon, minutes and seconds are 0 and the
// hour is read from the whole text.
double GraphTimeSeconds(const QString& text, quint16 fields[4])
{
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    const qsizetype last = text.lastIndexOf(QLatin1Char(':'));
    const int hour = LeadingInt(first < 0 ? text : text.left(first));
    const int minute = first < 0 ? 0 : LeadingInt(text.mid(first + 1, 2));
    const int second = last < 0 ? 0 : LeadingInt(text.mid(last + 1, 2));
    const int millisecond = LeadingInt(text.right(3));
    // Smallest unit first, the order in which ApplyGraphFileData passes them to SampleClock.
    if (fields) {
        fields[0] = quint16(millisecond);
        fields[1] = quint16(second);
        fields[2] = quint16(minute);
        fields[3] = quint16(hour);
    }
    return hour * 3600.0 + minute * 60.0 + second + millisecond * 0.001;
}

void ApplyGraphFileData(CGraphCurves& curves, const GraphFileData& data)
{
    curves.ClearPlottedStore();
    for (int c = 0; c < 4; ++c) {
        // ClearPlottedStore leaves these texts; without this, the imported ones would be appended
        // behind those of the old samples.
        curves.m_curveTexts[c].clear();
        curves.m_itemName[c] = data.itemName[c];
        curves.m_minText[c] = data.minText[c];
        curves.m_maxText[c] = data.maxText[c];
    }
    // Has to come after the limits are copied and before the rows are read, because ScaledValue
    // below works with the factors set here.
    curves.ApplyAllCurveSettings();
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const GraphFileRow& row = data.rows[i];
        quint16 clock[4];
        const double t = GraphTimeSeconds(row.timeText, clock);
        if (i == 0)
            curves.m_axisStartClock = SampleClock{clock[0], clock[1], clock[2], clock[3]};
        // The sample texts come back too, so that an export straight after writes the same rows.
        curves.m_clockTimes.push_back(t);
        curves.m_timeTexts.push_back(row.timeText);
        for (int c = 0; c < 4; ++c) {
            // With limits "20" and "70" and 250 units per division the factor is 1000 / 50 = 20,
            // so the text "45" is stored as 25 * 20 = 500. An empty text counts as the value 0.
            curves.m_curveValues[c].push_back(curves.ScaledValue(c, CAtof(row.values[c])));
            curves.m_curveTimes[c].push_back(t);
            curves.m_curveTexts[c].push_back(row.values[c]);
        }
    }
    // Imported curve times are seconds since midnight, where sampled ones are clock ticks, so the
    // start has to be taken from the same times. Without rows the old start stays.
    if (!curves.m_curveTimes[0].empty())
        curves.m_startTick = curves.m_curveTimes[0].front();
}
