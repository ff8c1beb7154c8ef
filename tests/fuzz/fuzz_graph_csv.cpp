// The CSV import of the graph's curve data, applied to a plot as the graph window applies it.
#include "CsvFile.h"
#include "FuzzSupport.h"
#include "graph/GraphCurves.h"
#include "graph/GraphDataFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<QByteArray> lines;
    CCsvFile::BytesToLines(FuzzBytes(data, size), lines);
    GraphFileData file;
    if (ParseGraphCsv(lines, &file)) {
        CGraphCurves curves;
        ApplyGraphFileData(curves, file);
    }
    return 0;
}
