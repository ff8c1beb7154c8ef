// "K740MOTORPARAM.DAT", the motor parameters.
#include "DefinitionFiles.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The result is dropped: there is no rule to compare here, only the parse itself is exercised.
    ParseMotorParams(FuzzBytes(data, size));
    return 0;
}
