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
    // What fits goes straight into the stream's buffer, as glibc's own putc_unlocked does:
    // a line-buffered or unbuffered stream keeps no room there, so it still takes fwrite.
    if (static_cast<size_t>(stream->_IO_write_end - stream->_IO_write_ptr) >= total) {
        std::memcpy(stream->_IO_write_ptr, bytes, total);
        stream->_IO_write_ptr += total;
        return;
    }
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
