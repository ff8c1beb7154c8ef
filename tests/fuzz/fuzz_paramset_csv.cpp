// The CSV import of a parameter set, checked against the test installation's definitions.
#include "CsvFile.h"
#include "FuzzSupport.h"
#include "ParamSetCsv.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    FuzzStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<QByteArray> lines;
    CCsvFile::BytesToLines(FuzzBytes(data, size), lines);
    const CsvImportResult result = ParseParamSetCsv(lines, FuzzStore());
    if (!result.ok)
        CsvLineErrorText(result);
    return 0;
}
