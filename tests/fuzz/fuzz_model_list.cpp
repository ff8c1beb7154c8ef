// "K740.SPE", the model list of a new project.
#include "FuzzSupport.h"
#include "LegacyCodec.h"
#include "ModelListFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ModelList list = ParseModelList(FuzzBytes(data, size), QStringLiteral("TYPE:"));
    // The two lists are read side by side, one description per model at the same index, so lengths
    // that differ count as a failure.
    if (list.models.size() != list.descriptions.size())
        std::abort();
    return 0;
}
