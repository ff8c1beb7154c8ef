// "curfile.ini", the job another program leaves for the next start.
#include "FuzzSupport.h"
#include "HandOffFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseHandOffFile(FuzzBytes(data, size));
    return 0;
}
