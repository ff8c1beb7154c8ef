// The workbook reader's XML side and both workbook imports: the input is a worksheet's
// <sheetData> inside, a zero byte, and the shared strings' <sst> inside, packed into a workbook
// whose sheet is named by the input's first byte (a parameter group's sheet or "GraphData"), so
// that mutations reach the parts rather than stop at the zip's checksums.
#include "FuzzSupport.h"
#include "ParamSetWorkbook.h"
#include "Workbook.h"
#include "WorkbookReader.h"
#include "XlsxParts.h"
#include "graph/GraphCurves.h"
#include "graph/GraphDataFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    FuzzStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int sheet = data[0] % 16;
    const QByteArray input = FuzzBytes(data + 1, size - 1);
    const qsizetype split = input.indexOf('\0');
    const QByteArray sheetData = split < 0 ? input : input.left(split);
    const QByteArray shared = split < 0 ? QByteArray() : input.mid(split + 1);
    const QString name = sheet == 15 ? QStringLiteral("GraphData") : QStringLiteral("Group%1").arg(sheet);
    // Stored, not deflated: packing and unpacking then cost next to nothing beside the XML, and the
    // reader takes the same road through a part either way (fuzz_workbook has deflated parts).
    const QByteArray zip = MakeZip(HandWorkbookParts({{name, sheetData}}, shared), 0);
    if (sheet < 15) {
        const WorkbookReadResult read = ReadWorkbook(zip, ParamSetWorkbookLimits(FuzzStore()));
        if (read.error == WorkbookReadError::None)
            ParseParamSetWorkbook(read.book, FuzzStore());
        return 0;
    }
    const WorkbookReadResult read = ReadWorkbook(zip, GraphWorkbookLimits());
    GraphFileData file;
    if (read.error == WorkbookReadError::None && ParseGraphWorkbook(read.book, &file)) {
        CGraphCurves curves;
        ApplyGraphFileData(curves, file);
    }
    return 0;
}
