// "tq5comfile.ini", the port, the chosen network module and the modules' names.
#include "DeviceNamesFile.h"
#include "FuzzSupport.h"

// Abort is the only way this target reports a broken rule; a file the parser refuses is simply
// skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DeviceNamesFile file;
    if (ParseDeviceNames(FuzzBytes(data, size), &file)) {
        if (file.modules.size() > size_t(DeviceNamesFile::kMaxModules))
            std::abort();
        FormatDeviceNames(file);
        // A copy of the saved modules stands in for the search result, so each found address is
        // also one in the list.
        std::vector<DeviceSearchRecord> found = file.modules;
        TakeSavedNames(found, file.modules);
        MergeFoundNames(found, file.modules);
        FindDeviceByPrefix(file.modules, file.savedDevice);
    }
    return 0;
}
