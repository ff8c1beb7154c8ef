// The project file ("*.kf7").
#include "Archive.h"
#include "FuzzSupport.h"
#include "ProjectFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadFuzzResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ArchiveReader in(FuzzBytes(data, size));
    ProjectFileData project;
    if (ReadProjectFile(in, &project) == ProjectReadResult::Ok) {
        // What the reader accepts, the writer writes back.
        ArchiveWriter out;
        if (!WriteProjectFile(project, out))
            std::abort();
    }
    return 0;
}
