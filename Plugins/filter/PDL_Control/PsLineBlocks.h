#pragma once
// The filter's lines read in large blocks: the same pieces as psgets (LF, CR or CR LF ends
// kept, at most kPsLineBufferSize - 1 bytes a piece), handed out in place instead of copied one
// by one, for the readers that look at every byte of a job.

#include <cstddef>
#include <cstdio>
#include <cstring>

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

    // All the pieces from here up to the line that holds until (a byte of the block at or
    // after here), as one run ending in a line feed: a line feed always ends a piece. False,
    // taking nothing, when no line feed comes before until.
    bool bTakeLinesBefore(const char* until, const char** run, size_t* length);

private:
    enum : size_t { kPiece = kPsLineBufferSize - 1 };

    void vRefill();

    FILE* file_;
    char block_[kBlockSize + 1];
    size_t begin_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    // Where the next CR at or after begin_ is (end_ when there is none); looked for again
    // once begin_ has passed it, and after a refill.
    size_t nextCr_ = 0;
    bool crKnown_ = false;
};

// Inline: it runs once for every line of a job.
inline bool PsLineBlocks::bNext(const char** piece, size_t* length)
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
    // Most documents hold no CR at all: the next one is looked for once, not on every line.
    if (!crKnown_ || nextCr_ < begin_) {
        crKnown_ = true;
        const void* cr = std::memchr(from, '\r', end_ - begin_);
        nextCr_ = cr != nullptr ? static_cast<size_t>(static_cast<const char*>(cr) - block_)
                                : end_;
    }
    if (nextCr_ < begin_ + (lf != nullptr ? n - 1 : n)) {
        n = nextCr_ - begin_ + 1;
        // CR LF stays one line end when both fit in the piece.
        if (n < kPiece && begin_ + n < end_ && from[n] == '\n')
            ++n;
    }
    *piece = from;
    *length = n;
    begin_ += n;
    return true;
}

inline bool PsLineBlocks::bTakeLinesBefore(const char* until, const char** run, size_t* length)
{
    const char* from = block_ + begin_;
    if (until <= from)
        return false;
    const void* lf = memrchr(from, '\n', static_cast<size_t>(until - from));
    if (lf == nullptr)
        return false;
    *run = from;
    *length = static_cast<size_t>(static_cast<const char*>(lf) - from) + 1;
    begin_ += *length;
    return true;
}
