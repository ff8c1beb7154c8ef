// "lcomfile.ini", the last connection settings.
#include "CommSettingsFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CommSettings settings;
    ParseCommSettings(FuzzBytes(data, size), settings);
    // Whatever the file holds, every index stays one of its choices.
    if (settings.baudIndex < 0 || settings.baudIndex > 3 || settings.dataBitsIndex < 0 || settings.dataBitsIndex > 1
        || settings.parityIndex < 0 || settings.parityIndex > 2 || settings.stopBitsIndex < 0
        || settings.stopBitsIndex > 1)
        std::abort();
    FormatCommSettings(settings);
    return 0;
}
