// The workbook reader and both workbook imports (parameter set, graph data) on what it reads.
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
    // Limits small enough for a fuzzing process; the checks are the same at any size.
    WorkbookReadLimits limits;
    limits.partBytes = 4 * 1024 * 1024;
    limits.totalBytes = 16 * 1024 * 1024;
    limits.cells = 100000;
    const WorkbookReadResult read = ReadWorkbook(FuzzBytes(data, size), limits);
    if (read.error != WorkbookReadError::None)
        return 0;
    ParseParamSetWorkbook(read.book, FuzzStore());
    GraphFileData file;
    if (ParseGraphWorkbook(read.book, &file)) {
        CGraphCurves curves;
        ApplyGraphFileData(curves, file);
    }
    return 0;
}
