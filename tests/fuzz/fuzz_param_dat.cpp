// "PARAM.DAT", the parameter definitions.
#include "DefinitionFiles.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ParamGroup> groups;
    FlagTable defined;
    // Groups and flags start empty for each input, so definitions from one input can't make a
    // later one look like a duplicate.
    FillFlags(defined, 0);
    ParseParamDefinitions(FuzzBytes(data, size), groups, defined);
    return 0;
}
