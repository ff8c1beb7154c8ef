// The workbook reader with the bounds of both workbook imports (parameter set, graph data), and
// each import on what it reads.
#include "FuzzSupport.h"
#include "ParamSetWorkbook.h"
#include "Workbook.h"
#include "WorkbookReader.h"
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
    // Each import reads with its own bounds, as the program does.
    const QByteArray bytes = FuzzBytes(data, size);
    const WorkbookReadResult params = ReadWorkbook(bytes, ParamSetWorkbookLimits(FuzzStore()));
    if (params.error == WorkbookReadError::None)
        ParseParamSetWorkbook(params.book, FuzzStore());
    const WorkbookReadResult graph = ReadWorkbook(bytes, GraphWorkbookLimits());
    GraphFileData file;
    if (graph.error == WorkbookReadError::None && ParseGraphWorkbook(graph.book, &file)) {
        CGraphCurves curves;
        ApplyGraphFileData(curves, file);
    }
    return 0;
}
