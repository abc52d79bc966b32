// psgets' pieces of a file, found in large blocks.
#include "PDL_Control/PsLineBlocks.h"

#include <cstring>

// Keeps more than a piece in the block while the input lasts, so a piece's CR always sees
// the byte after it.
void PsLineBlocks::vRefill()
{
    std::memmove(block_, block_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    crKnown_ = false;
    while (end_ < kBlockSize && !eof_) {
        const size_t got = std::fread(block_ + end_, 1, kBlockSize - end_, file_);
        end_ += got;
        if (got == 0)
            eof_ = true;
    }
    block_[end_] = '\0';
}
