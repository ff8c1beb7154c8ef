// "IntialParam.DAT", the model default table, applied for models with columns of their own and
// for one that borrows the voltage values.
#include "FuzzSupport.h"
#include "ModelDefaults.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    FuzzStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<InitRow> table = ParseInitTable(FuzzBytes(data, size));
    for (int model : {1205, 405, 408}) {
        CParamStore store = FuzzStore();
        ApplyModelDefaults(store, table, model, true);
    }
    return 0;
}
