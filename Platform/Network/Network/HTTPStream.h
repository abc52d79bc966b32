#pragma once
// One HTTP exchange: a request written to a host and the reply read back, decoded
// (Content-Length, chunked or to the end of the connection), all within fixed time limits.

#include <chrono>

#include "Network/ByteChannel.h"
#include "Network/HTTPMessage.h"
#include "Network/HTTPReply.h"

enum class HTTPStreamResult {
    ok,            // a complete reply is in the parser
    connectFailed, // the host could not be resolved or reached
    writeFailed,   // the request could not be sent
    noResponse,    // nothing came back within the response wait
    timedOut,      // the reply started but did not end before the overall deadline
    badReply,      // the reply is malformed, over a limit or cut short
};

struct HTTPStreamTimings
{
    std::chrono::milliseconds connect{10000};
    // From the end of the request until the first byte of the reply.
    std::chrono::milliseconds response{3000};
    // The whole exchange, connection included.
    std::chrono::milliseconds overall{60000};
};

// Writes the serialised request over an open channel and reads the reply into *reply: the
// first reply byte is due responseWait after the request went out, the whole reply by
// overall.
HTTPStreamResult HTTPExchangeOnChannel(ByteChannel& channel, const HTTPMessage& request,
                                       std::chrono::milliseconds responseWait,
                                       const Deadline& overall, HTTPReplyParser* reply);

// Connects to host:port (IPv4; host as for bResolveIPv4), adds a "Host" field when the
// request has none, and runs the exchange. Blocks the calling thread for at most
// timings.overall.
HTTPStreamResult HTTPStreamPerform(const char* host, unsigned short port, HTTPMessage& request,
                                   const HTTPStreamTimings& timings, HTTPReplyParser* reply);
