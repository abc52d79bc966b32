// psgets' pieces of a file, found in large blocks.
#include "PDL_Control/PsLineBlocks.h"

#include <cstring>

bool PsLineBlocks::bNext(const char** piece, size_t* length)
{
    if (bNextMoves())
        vRefill();
    if (begin_ == end_)
        return false;
    const char* from = block_ + begin_;
    const size_t window = end_ - begin_ < kPiece ? end_ - begin_ : kPiece;
    const void* lf = std::memchr(from, '\n', window);
    size_t n = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - from) + 1
                             : window;
    if (const void* cr = std::memchr(from, '\r', lf != nullptr ? n - 1 : n)) {
        n = static_cast<size_t>(static_cast<const char*>(cr) - from) + 1;
        // CR LF stays one line end when both fit in the piece.
        if (n < kPiece && begin_ + n < end_ && from[n] == '\n')
            ++n;
    }
    *piece = from;
    *length = n;
    begin_ += n;
    return true;
}

// Keeps more than a piece in the block while the input lasts, so a piece's CR always sees
// the byte after it.
void PsLineBlocks::vRefill()
{
    std::memmove(block_, block_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < kBlockSize && !eof_) {
        const size_t got = std::fread(block_ + end_, 1, kBlockSize - end_, file_);
        end_ += got;
        if (got == 0)
            eof_ = true;
    }
    block_[end_] = '\0';
}
