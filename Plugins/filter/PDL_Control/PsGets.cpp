#include "PDL_Control/PsGets.h"

#include <cstring>

namespace {

#if defined(__GLIBC__)
// glibc lets a reader look into the stream's read buffer (as gnulib's freadptr does): whole
// runs of a line are copied from it at once instead of byte by byte through getc. A run that
// ends in a line feed with no carriage return before it is a whole line, copied with its line
// feed (*complete); a carriage return is left to the caller.
size_t uCopyBufferedRun(char* to, size_t room, FILE* file, bool* complete)
{
    *complete = false;
    const char* from = file->_IO_read_ptr;
    const size_t available = static_cast<size_t>(file->_IO_read_end - from);
    const size_t scan = available < room ? available : room;
    if (scan == 0)  // nothing buffered yet: the read pointer may still be NULL
        return 0;
    const void* lf = std::memchr(from, '\n', scan);
    size_t n = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - from) : scan;
    const void* cr = std::memchr(from, '\r', n);
    if (cr != nullptr) {
        n = static_cast<size_t>(static_cast<const char*>(cr) - from);
    } else if (lf != nullptr) {
        ++n;
        *complete = true;
    }
    std::memcpy(to, from, n);
    file->_IO_read_ptr += n;
    return n;
}
#define QV_GETC getc_unlocked
#else
size_t uCopyBufferedRun(char*, size_t, FILE*, bool* complete)
{
    *complete = false;
    return 0;
}
#define QV_GETC getc
#endif

} // namespace

char* psgets(char* buffer, int* length, FILE* file)
{
    const int size = *length;
    *length = 0;
    if (buffer == nullptr || file == nullptr || size < 2)
        return nullptr;
    const int limit = size - 1;
    int stored = 0;
    while (stored < limit) {
        bool complete = false;
        const size_t room = static_cast<size_t>(limit - stored);
        stored += static_cast<int>(uCopyBufferedRun(buffer + stored, room, file, &complete));
        if (complete || stored == limit)
            break;
        const int c = QV_GETC(file);
        if (c == EOF)
            break;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n')
            break;
        if (c == '\r') {
            const int next = QV_GETC(file);
            if (next == '\n' && stored < limit)
                buffer[stored++] = '\n';
            else if (next != EOF)
                ungetc(next, file);
            break;
        }
    }
    buffer[stored] = '\0';
    *length = stored;
    return stored > 0 ? buffer : nullptr;
}
