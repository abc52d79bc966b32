#pragma once
// Length-prefixed frames on a stream socket: a 4-byte big-endian length, then the payload.
// A request's payload is the selector, one NUL byte and the argument; a reply's payload is
// the reply string.

#include <cstddef>
#include <string>
#include <string_view>

// Frames above this size are refused on both sides, so a peer cannot make us allocate
// without bound: it is also the most a connection holds for one request.
constexpr size_t kXPCMaxFrameBytes = 16u << 20;

// Writes one frame; false when the payload is too large or the socket failed (also when a
// send time-out set on the socket ran out). Any thread; never raises SIGPIPE.
bool bXPCWriteFrame(int fd, std::string_view payload);

// Reads one frame into payload; false at end of stream, on a socket error, an oversized
// length, or when the whole frame has not arrived within timeoutMs (-1: no limit); the
// stream is then unusable. The payload grows with the bytes that arrive, never with the
// length announced.
bool bXPCReadFrame(int fd, std::string* payload, int timeoutMs = -1);

// Request payloads: selector NUL argument. bXPCSplitRequest is false when there is no NUL.
std::string XPCMakeRequest(std::string_view selector, std::string_view argument);
bool bXPCSplitRequest(std::string_view payload, std::string* selector, std::string* argument);
