#include "PDL_Control/PsGets.h"

#if defined(__GLIBC__)
#define QV_GETC getc_unlocked
#else
#define QV_GETC getc
#endif

char* psgets(char* buffer, int* length, FILE* file)
{
    const int size = *length;
    *length = 0;
    if (buffer == nullptr || file == nullptr || size < 2)
        return nullptr;
    const int limit = size - 1;
    int stored = 0;
    while (stored < limit) {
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
