#pragma once
// Incremental reader of an HTTP/1.x response: status line, header fields and a body framed by
// Content-Length, chunked transfer coding or the end of the connection. Interim 1xx responses
// are skipped. What a peer can make it hold is bounded: the header block and the body have
// limits, and input past them fails the reply instead of growing memory.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class HTTPReplyParser
{
public:
    static constexpr size_t kDefaultMaxBody = 16 * 1024 * 1024;
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr size_t kMaxHeaderFields = 100;

    explicit HTTPReplyParser(size_t maxBody = kDefaultMaxBody);
    ~HTTPReplyParser();

    // Takes the next bytes of the connection. False once the reply is malformed or over a
    // limit (failed() then stays true). Bytes after a complete reply are ignored.
    bool feed(const void* bytes, size_t length);
    // The peer closed the connection: completes a body that runs to the end. False when the
    // reply was cut short (no complete header, or fewer body bytes than announced).
    bool finish();

    bool headersComplete() const { return state_ > State::Headers && state_ != State::Failed; }
    bool complete() const { return state_ == State::Done; }
    bool failed() const { return state_ == State::Failed; }

    // The status code of the final response, 0 before its status line was read.
    int status() const { return status_; }
    // A header field's value (name compared ignoring case; the first of several), or NULL.
    const std::string* headerValue(const std::string& name) const;
    // The decoded body; the caller may move it out once complete() is true.
    std::vector<unsigned char>& body() { return body_; }

private:
    enum class State { StatusLine, Headers, Body, UntilClose, ChunkSize, ChunkData, ChunkDataEnd,
                       Trailers, Done, Failed };

    bool bTakeLine(const unsigned char** next, const unsigned char* end, std::string* line);
    bool bStatusLine(const std::string& line);
    bool bHeaderLine(const std::string& line);
    bool bBeginBody();
    bool bChunkSizeLine(const std::string& line);
    bool bAppendBody(const unsigned char* bytes, size_t length);
    bool fail();

    State state_ = State::StatusLine;
    size_t maxBody_;
    size_t headerBytes_ = 0;
    std::string pending_;
    int status_ = 0;
    std::vector<std::pair<std::string, std::string>> headers_;
    size_t remaining_ = 0;
    std::vector<unsigned char> body_;
};
