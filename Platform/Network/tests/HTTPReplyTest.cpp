// The HTTP reply reader: framing, interim replies, split input and the limits a peer meets.
#include "Network/HTTPReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReplyCase
{
    // Shown by SCOPED_TRACE together with the step size, so a failure names both the reply and the
    // way it was cut up.
    const char* name;
    std::string wire;
    bool closeAfter; // the peer closes once the bytes are sent
    bool ok;
    // Checked for refused replies too: one refused after a good status line still reports 200,
    // while one whose status line is itself refused reports 0.
    int status;
    std::string body;
};

// Chunk sizes are hexadecimal: in the first chunked row 3 takes "abc" and A takes the ten digits,
// 13 bytes in all, while the extension after the semicolon and the trailer field stay out of the
// body.
const ReplyCase kReplyCases[] = {
    {"content-length body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, true, 200,
     "hello"},
    {"bytes after the body are ignored",
     "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhiEXTRA", false, true, 200, "hi"},
    {"chunked body with extension and trailer",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n"
     "A\r\n0123456789\r\n0\r\nX-Trailer: 1\r\n\r\n",
     false, true, 200, "abc0123456789"},
    {"transfer-encoding wins over content-length",
     "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
     false, true, 200, "ok"},
    {"body to the end of the connection", "HTTP/1.0 200 OK\r\n\r\nuntil close", true, true, 200,
     "until close"},
    {"empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, true, 200, ""},
    {"bare LF line ends", "HTTP/1.1 500 Oops\nContent-Length: 1\n\nx", false, true, 500, "x"},
    {"interim 100 skipped",
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nz", false,
     true, 201, "z"},
    {"no reason phrase", "HTTP/1.1 204\r\n\r\n", false, true, 204, ""},
    {"cut-short content-length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", true,
     false, 200, ""},
    {"cut-short chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true,
     false, 200, ""},
    {"header never ends", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n", true, false, 200, ""},
    {"not HTTP", "<xml/>\r\n\r\n", false, false, 0, ""},
    {"status not three digits", "HTTP/1.1 20 OK\r\n\r\n", false, false, 0, ""},
    {"negative content-length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, false,
     200, ""},
    {"conflicting content-lengths",
     "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, false, 200,
     ""},
    {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
     false, 200, ""},
    {"chunk without its CRLF",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokXX0\r\n\r\n", false, false,
     200, ""},
    {"header line without colon", "HTTP/1.1 200 OK\r\nBroken\r\n\r\n", false, false, 200, ""},
};

// Plays the peer for one row: sends the bytes in pieces of step, then closes if the row says so.
// *ok ends true only for a complete reply, and the parser is returned either way so that its
// status can be read after a refusal.
HTTPReplyParser parseWhole(const ReplyCase& c, size_t step, bool* ok)
{
    HTTPReplyParser parser(1024);
    *ok = true;
    // A refused piece ends the loop, but a completed reply does not, so bytes after the body are
    // still fed and must be accepted. The minimum trims the last piece: 40 bytes in steps of 7 end
    // with 5 bytes at offset 35.
    for (size_t at = 0; at < c.wire.size() && *ok; at += step)
        *ok = parser.feed(c.wire.data() + at, std::min(step, c.wire.size() - at));
    // A body without a length can only complete here, when the close marks its end; for the
    // cut-short rows the same close must not produce a complete reply.
    if (*ok && !parser.complete() && c.closeAfter)
        *ok = parser.finish();
    *ok = *ok && parser.complete();
    return parser;
}

} // namespace

TEST(HTTPReplyParser, DecodesEveryFramingWholeAndByteByByte)
{
    for (const ReplyCase& c : kReplyCases) {
        // Single bytes split every CRLF, chunk size and header name; 7 puts the cuts at other
        // places, so state kept between feeds is tried as well.
        for (size_t step : {c.wire.size(), size_t(1), size_t(7)}) {
            SCOPED_TRACE(std::string(c.name) + " / step " + std::to_string(step));
            bool ok = false;
            HTTPReplyParser parser = parseWhole(c, step, &ok);
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(parser.status(), c.status);
            // A refused reply may leave part of a body behind, so the empty body in those rows is
            // not compared.
            if (c.ok) {
                EXPECT_EQ(std::string(parser.body().begin(), parser.body().end()), c.body);
            }
        }
    }
}

TEST(HTTPReplyParser, HeaderFieldsAreFoundIgnoringCase)
{
    HTTPReplyParser parser;
    // Besides the odd case of the name, the value has two spaces before it and one after, and the
    // expected "text/xml" has none.
    std::string wire = "HTTP/1.1 200 OK\r\ncontent-TYPE:  text/xml \r\nContent-Length: 0\r\n\r\n";
    ASSERT_TRUE(parser.feed(wire.data(), wire.size()));
    ASSERT_TRUE(parser.complete());
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(parser.headerValue("Content-Type"), nullptr);
    EXPECT_EQ(*parser.headerValue("Content-Type"), "text/xml");
    EXPECT_EQ(parser.headerValue("Server"), nullptr);
}

TEST(HTTPReplyParser, RefusesWhatWouldGrowPastItsLimits)
{
    struct Limit
    {
        const char* name;
        std::string wire;
    };
    // With a limit of 1024 the sizes sit just past the edge: hex 400 is 1024 and fills the body
    // exactly, then a chunk of 1 would make 1025. Twenty F digits are 80 bits, more than a 64-bit
    // size can hold.
    const Limit kLimits[] = {
        {"announced body over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 1025\r\n\r\n"},
        {"chunks adding up past the limit",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n400\r\n" + std::string(1024, 'a') +
             "\r\n1\r\n"},
        {"body to the close past the limit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(1025, 'b')},
        {"huge chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                            "FFFFFFFFFFFFFFFFFFFF\r\n"},
        {"endless header block", "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'h')},
        {"too many header fields",
         [] {
             std::string w = "HTTP/1.1 200 OK\r\n";
             // Makes 101 fields, X-0 to X-100.
             for (int i = 0; i < 101; ++i)
                 w += "X-" + std::to_string(i) + ": v\r\n";
             return w + "\r\n";
         }()},
    };
    for (const Limit& c : kLimits) {
        SCOPED_TRACE(c.name);
        HTTPReplyParser parser(1024);
        // The refusal must come from feed alone, with no finish: the announced body and the last
        // chunk are turned down on their size, before any of their data arrives.
        EXPECT_FALSE(parser.feed(c.wire.data(), c.wire.size()));
        EXPECT_TRUE(parser.failed());
        // The chunk row may have stored its first 1024 bytes, which is still within the limit.
        EXPECT_LE(parser.body().size(), 1024u);
    }
}
