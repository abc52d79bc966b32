// Any bytes as a printer's HTTP reply, fed whole and in small pieces: the reply reader
// returns, holds at most its body limit, and reads nothing outside its buffers.
#include <cstddef>
#include <cstdint>

#include "Network/HTTPReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t kLimit = 64 * 1024;
    HTTPReplyParser whole(kLimit);
    whole.feed(data, size);
    whole.finish();

    HTTPReplyParser pieces(kLimit);
    for (size_t at = 0; at < size; at += 3)
        pieces.feed(data + at, size - at < 3 ? size - at : 3);
    pieces.finish();
    if (whole.complete() != pieces.complete() || whole.body() != pieces.body())
        __builtin_trap();
    if (whole.body().size() > kLimit)
        __builtin_trap();
    return 0;
}
