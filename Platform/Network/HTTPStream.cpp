// One HTTP exchange with time limits.
#include "Network/HTTPStream.h"

#include <string>

#include "Network/SecureZero.h"

// Performs one HTTP request and reads its reply under time limits. HTTPStreamPerform() resolves
// the host, connects and adds a missing Host field, then passes the socket as a channel to
// HTTPExchangeOnChannel(). That writes the request and feeds each piece it reads to the parser
// until the reply is complete, fails or the stream ends.
HTTPStreamResult HTTPExchangeOnChannel(ByteChannel& channel, const HTTPMessage& request,
                                       std::chrono::milliseconds responseWait,
                                       const Deadline& overall, HTTPReplyParser* reply)
{
    std::string wire;
    request.serialize(&wire);
    bool sent = channel.writeAll(wire.data(), wire.size(), overall);
    vSecureClear(&wire);
    if (!sent)
        return HTTPStreamResult::writeFailed;

    // The wait for the first bytes starts after the request is written and never outlasts the
    // whole exchange: with 10 seconds allowed but 4 left overall, it is 4. Once bytes arrive, only
    // the overall limit applies.
    Deadline responseBy = Deadline::earlier(Deadline::after(responseWait), overall);
    unsigned char buffer[4096];
    bool any = false;
    for (;;) {
        const Deadline& due = any ? overall : responseBy;
        long got = channel.read(buffer, sizeof buffer, due);
        if (got < 0) {
            vSecureZero(buffer, sizeof buffer);
            if (!any)
                return HTTPStreamResult::noResponse;
            // read() gives -1 for errors and time-outs alike, so the deadline itself decides which
            // one is reported.
            return overall.expired() ? HTTPStreamResult::timedOut : HTTPStreamResult::badReply;
        }
        if (got == 0) {
            if (!any)
                return HTTPStreamResult::noResponse;
            return reply->finish() ? HTTPStreamResult::ok : HTTPStreamResult::badReply;
        }
        any = true;
        bool ok = reply->feed(buffer, static_cast<size_t>(got));
        vSecureZero(buffer, static_cast<size_t>(got));
        if (!ok)
            return HTTPStreamResult::badReply;
        if (reply->complete())
            return HTTPStreamResult::ok;
    }
}

HTTPStreamResult HTTPStreamPerform(const char* host, unsigned short port, HTTPMessage& request,
                                   const HTTPStreamTimings& timings, HTTPReplyParser* reply)
{
    // Started before the name is resolved, so that resolving and connecting use up the same
    // overall time.
    Deadline overall = Deadline::after(timings.overall);
    in_addr address = {};
    if (!bResolveIPv4(host, &address))
        return HTTPStreamResult::connectFailed;
    SocketHandle sock;
    if (!bSocketConnect(address, port, Deadline::earlier(Deadline::after(timings.connect), overall),
                        &sock))
        return HTTPStreamResult::connectFailed;
    if (!request.headerFieldValue("Host"))
        request.setHeaderFieldValue("Host", std::string(host) + ":" + std::to_string(port));

    SocketChannel channel(sock.get());
    return HTTPExchangeOnChannel(channel, request, timings.response, overall, reply);
}
