#include "PDL_Control/WrappedWrite.h"

#include <cstring>

#include "PDL_Control/SpoolFile.h"

void vWrappedFwrite(const void* bytes, size_t size, size_t count, FILE* stream, bool spooling)
{
    const size_t total = size * count;
    if (total == 0)
        return;
    if (spooling) {
        vSpoolFileWrite(bytes, total);
        return;
    }
#if defined(__GLIBC__)
    fwrite_unlocked(bytes, 1, total, stream);
#else
    std::fwrite(bytes, 1, total, stream);
#endif
}

void vWrappedFprintf(FILE* stream, const char* text, bool spooling)
{
    if (text != nullptr)
        vWrappedFwrite(text, 1, std::strlen(text), stream, spooling);
}
