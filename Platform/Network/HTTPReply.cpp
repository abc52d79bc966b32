// Incremental reader of HTTP/1.x responses.
#include "Network/HTTPReply.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Network/SecureZero.h"

namespace {

// Parses an HTTP response that arrives in pieces of arbitrary size. feed() runs a state machine
// from the status line through the header fields to a body framed by a length, by chunks or by the
// end of the connection. Line-based states get their text from bTakeLine(), which keeps an
// unfinished line in pending_ between calls, while body states copy bytes directly. The caller
// reports the end of the connection with finish(). Once the state is Failed, both feed() and
// finish() return false.
std::string sTrim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// A decimal or hexadecimal count with no sign and no garbage, at most limit.
bool bReadCount(const std::string& text, int base, size_t limit, size_t* out)
{
    if (text.empty())
        return false;
    for (char c : text) {
        bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                             : (c >= '0' && c <= '9');
        if (!ok)
            return false;
    }
    // Sixteen hexadecimal digits fill exactly 64 bits, so the conversion cannot overflow. Leading
    // zeros count as digits, and a 17-digit "00000000000000001" is refused.
    if (text.size() > 16)
        return false;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), nullptr, base);
    if (errno != 0 || value > limit)
        return false;
    *out = static_cast<size_t>(value);
    return true;
}

} // namespace

HTTPReplyParser::HTTPReplyParser(size_t maxBody) : maxBody_(maxBody) {}

HTTPReplyParser::~HTTPReplyParser()
{
    // Replies carry authentication keys and the encryption word.
    vSecureClear(&body_);
    vSecureClear(&pending_);
}

bool HTTPReplyParser::fail()
{
    state_ = State::Failed;
    return false;
}

const std::string* HTTPReplyParser::headerValue(const std::string& name) const
{
    for (const auto& field : headers_) {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
            return &field.second;
    }
    return nullptr;
}

// Collects one line (LF or CR LF ended) across feeds; false while it is incomplete.
bool HTTPReplyParser::bTakeLine(const unsigned char** next, const unsigned char* end,
                                std::string* line)
{
    const unsigned char* start = *next;
    const unsigned char* lf = static_cast<const unsigned char*>(
        std::memchr(start, '\n', static_cast<size_t>(end - start)));
    const unsigned char* stop = lf ? lf : end;
    // The total covers the status line, header fields, chunk-size lines and trailers together, so
    // a reply cannot grow without end in any of them. It is checked before the bytes are stored.
    headerBytes_ += static_cast<size_t>(stop - start) + (lf ? 1 : 0);
    if (headerBytes_ > kMaxHeaderBytes) {
        fail();
        *next = end;
        return false;
    }
    pending_.append(reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start));
    *next = lf ? lf + 1 : end;
    if (!lf)
        return false;
    // The CR is removed from the joined line, not from the current piece, so a CR at the end of
    // one feed and the LF at the start of the next still form one line ending.
    if (!pending_.empty() && pending_.back() == '\r')
        pending_.pop_back();
    // After the swap pending_ holds the caller's previous line, which must be cleared or it would
    // become the start of the next one.
    line->swap(pending_);
    pending_.clear();
    return true;
}

bool HTTPReplyParser::bStatusLine(const std::string& line)
{
    // "HTTP/1.1 200 OK": the version, a blank, three digits, then an optional reason.
    if (line.size() < 12 || line.compare(0, 7, "HTTP/1.") != 0 || line[8] != ' ')
        return fail();
    for (int i = 9; i < 12; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return fail();
    }
    if (line.size() > 12 && line[12] != ' ')
        return fail();
    status_ = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    // Three digits alone are not enough: "099" gives 99 and is refused.
    if (status_ < 100)
        return fail();
    headers_.clear();
    state_ = State::Headers;
    return true;
}

bool HTTPReplyParser::bHeaderLine(const std::string& line)
{
    if (line.empty())
        return bBeginBody();
    size_t colon = line.find(':');
    // A line that starts with a blank would continue the previous field in the old folded form. It
    // is refused, not joined.
    if (colon == std::string::npos || colon == 0 || line[0] == ' ' || line[0] == '\t')
        return fail();
    if (headers_.size() >= kMaxHeaderFields)
        return fail();
    headers_.emplace_back(line.substr(0, colon), sTrim(line.substr(colon + 1)));
    return true;
}

bool HTTPReplyParser::bBeginBody()
{
    // The order of these checks matters: an interim reply or a status without a body ends here,
    // whatever framing fields it carries.
    if (status_ < 200) {
        // An interim response: the final one follows.
        status_ = 0;
        headers_.clear();
        state_ = State::StatusLine;
        return true;
    }
    if (status_ == 204 || status_ == 304) {
        state_ = State::Done;
        return true;
    }
    const std::string* coding = headerValue("Transfer-Encoding");
    if (coding) {
        // Chunked must be the last coding; any other framing runs to the end of the
        // connection, and Content-Length is then ignored.
        std::string value = sTrim(*coding);
        // "gzip, chunked" yields "chunked" and is read in chunks, while "chunked, gzip" yields
        // "gzip" and runs until the connection closes.
        size_t comma = value.rfind(',');
        std::string last = sTrim(comma == std::string::npos ? value : value.substr(comma + 1));
        state_ = strcasecmp(last.c_str(), "chunked") == 0 ? State::ChunkSize : State::UntilClose;
        return true;
    }
    const std::string* length = nullptr;
    for (const auto& field : headers_) {
        if (strcasecmp(field.first.c_str(), "Content-Length") != 0)
            continue;
        // Repeated lengths are accepted only when their text is identical, since two different
        // ones would leave the end of the body unclear. "5" and "05" count as different.
        if (length && *length != field.second)
            return fail();
        length = &field.second;
    }
    if (!length) {
        state_ = State::UntilClose;
        return true;
    }
    if (!bReadCount(*length, 10, maxBody_, &remaining_))
        return fail();
    // The length has already been held to maxBody_, so the reply cannot request more memory than
    // that. Reserving it all also keeps the body from moving while it fills, which would leave
    // unwiped copies behind.
    body_.reserve(remaining_);
    state_ = remaining_ ? State::Body : State::Done;
    return true;
}

bool HTTPReplyParser::bChunkSizeLine(const std::string& line)
{
    // Anything after a semicolon is a chunk extension and is dropped: "1a;name=x" gives 26 bytes.
    // Without a semicolon the whole line is used.
    std::string size = sTrim(line.substr(0, line.find(';')));
    // The limit is the room left: with maxBody_ 100 and 80 bytes stored, "14" (20) passes and "15"
    // (21) fails. The subtraction cannot wrap because bAppendBody() never lets the body exceed
    // maxBody_.
    if (!bReadCount(size, 16, maxBody_ - body_.size(), &remaining_))
        return fail();
    state_ = remaining_ ? State::ChunkData : State::Trailers;
    return true;
}

bool HTTPReplyParser::bAppendBody(const unsigned char* bytes, size_t length)
{
    // Comparing with the room left avoids the sum of size and length, which could overflow.
    if (length > maxBody_ - body_.size())
        return fail();
    body_.insert(body_.end(), bytes, bytes + length);
    return true;
}

bool HTTPReplyParser::feed(const void* bytes, size_t length)
{
    const unsigned char* next = static_cast<const unsigned char*>(bytes);
    // A null pointer makes the range empty whatever the length says, so the loop is skipped.
    const unsigned char* end = next + (next ? length : 0);
    std::string line;
    while (next < end) {
        switch (state_) {
        case State::Done:
            // Bytes after the end of the reply are ignored and are no error.
            return true;
        case State::Failed:
            return false;
        case State::StatusLine:
        case State::Headers:
        case State::ChunkSize:
        case State::ChunkDataEnd:
        case State::Trailers: {
            // No line means either that more input is needed, which is fine, or that the header
            // limit was passed, which is a failure. The state tells them apart.
            if (!bTakeLine(&next, end, &line))
                return !failed();
            bool ok = true;
            // Trailer lines with text match no branch and are dropped; only the empty line ends
            // the reply.
            if (state_ == State::StatusLine)
                ok = bStatusLine(line);
            else if (state_ == State::Headers)
                ok = bHeaderLine(line);
            else if (state_ == State::ChunkSize)
                ok = bChunkSizeLine(line);
            else if (state_ == State::ChunkDataEnd)
                ok = line.empty() ? (state_ = State::ChunkSize, true) : fail();
            else if (line.empty())
                state_ = State::Done;
            if (!ok)
                return false;
            break;
        }
        case State::Body:
        case State::ChunkData: {
            // Taking no more than remaining_ leaves the bytes behind the body or chunk for the
            // next state.
            size_t take = std::min(remaining_, static_cast<size_t>(end - next));
            if (!bAppendBody(next, take))
                return false;
            next += take;
            remaining_ -= take;
            // Chunk data is followed by a line ending of its own, which ChunkDataEnd must consume
            // before the next size line.
            if (remaining_ == 0)
                state_ = state_ == State::Body ? State::Done : State::ChunkDataEnd;
            break;
        }
        case State::UntilClose: {
            if (!bAppendBody(next, static_cast<size_t>(end - next)))
                return false;
            next = end;
            break;
        }
        }
    }
    return !failed();
}

bool HTTPReplyParser::finish()
{
    // Closing the connection completes only a body without other framing. With "Content-Length:
    // 10" and 6 bytes received the state is still Body, and the reply fails as cut short.
    if (state_ == State::UntilClose)
        state_ = State::Done;
    if (state_ != State::Done)
        return fail();
    return true;
}
