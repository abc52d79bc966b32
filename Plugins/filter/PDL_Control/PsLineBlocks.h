#pragma once
// The filter's lines read in large blocks: the same pieces as psgets (LF, CR or CR LF ends
// kept, at most kPsLineBufferSize - 1 bytes a piece), handed out in place instead of copied one
// by one, for the readers that look at every byte of a job.

#include <cstddef>
#include <cstdio>

#include "PDL_Control/PsGets.h"

class PsLineBlocks
{
public:
    enum : size_t { kBlockSize = 65536 };

    // Reads file from where it stands; a read error ends the input, as it ends psgets.
    explicit PsLineBlocks(FILE* file) : file_(file) {}

    // The next piece, pointing into the block: valid until a call of bNext that moves the
    // block (bNextMoves). The block's bytes after the piece are the input that follows, up to
    // a NUL after the last byte read, so a C-string search from a piece stops in the block.
    // False at the end of the input.
    bool bNext(const char** piece, size_t* length);

    // True when the next bNext first moves the block, so pieces handed out before are gone.
    bool bNextMoves() const { return end_ - begin_ <= kPiece && !eof_; }

private:
    enum : size_t { kPiece = kPsLineBufferSize - 1 };

    void vRefill();

    FILE* file_;
    char block_[kBlockSize + 1];
    size_t begin_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
};
