// Socket writes to a peer that reset the connection fail instead of raising SIGPIPE, and
// reads and connects honour their deadlines.
#include "Network/Socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A listening loopback socket for one test, closed when it goes out of scope.
struct Listener
{
    int fd = -1;
    unsigned short port = 0;
    Listener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so bind takes a free one from the kernel and getsockname reads back
        // which.
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
};

in_addr loopback()
{
    in_addr address = {};
    EXPECT_TRUE(bResolveIPv4("127.0.0.1", &address));
    return address;
}

} // namespace

TEST(Socket, WritingToAResetPeerFailsWithoutSIGPIPE)
{
    Listener listener;
    SocketHandle client;
    ASSERT_TRUE(bSocketConnect(loopback(), listener.port,
                               Deadline::after(std::chrono::seconds(5)), &client));
    // The kernel completes the handshake for a socket in the listen queue, so the connect above
    // succeeds before this accept is called.
    int accepted = ::accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    // Lingering switched on with a time of zero makes close send a reset instead of an orderly end
    // of stream.
    linger reset = {1, 0};
    setsockopt(accepted, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(accepted);

    std::string data(64 * 1024, 'x');
    // SIGPIPE would by default end the whole test process, so getting past the loop is part of the
    // check.
    bool ok = true;
    // The first write may still be taken before the reset is seen; later ones must fail.
    for (int i = 0; i < 8 && ok; ++i)
        ok = bSocketWriteAll(client.get(), data.data(), data.size(),
                             Deadline::after(std::chrono::seconds(2)));
    EXPECT_FALSE(ok);
}

TEST(Socket, ReadsEndAtTheDeadline)
{
    Listener listener;
    SocketHandle client;
    ASSERT_TRUE(bSocketConnect(loopback(), listener.port,
                               Deadline::after(std::chrono::seconds(5)), &client));
    char buffer[16];
    // Nobody accepts this connection or sends on it, so only the 100 ms deadline can end the read.
    EXPECT_EQ(iSocketRead(client.get(), buffer, sizeof buffer,
                          Deadline::after(std::chrono::milliseconds(100))),
              -1);
}

TEST(Socket, RefusedConnectionAndUnknownNamesFail)
{
    unsigned short port;
    {
        // The inner scope closes the listener but keeps its port number, leaving a port where
        // nothing listens.
        Listener closed;
        port = closed.port;
    }
    SocketHandle client;
    EXPECT_FALSE(bSocketConnect(loopback(), port, Deadline::after(std::chrono::seconds(2)), &client));
    // A failed connect must leave the handle empty.
    EXPECT_FALSE(client);
    in_addr address;
    // 999 is above 255, the largest value of an address part, so this is no address, and it must
    // not resolve as a name either.
    EXPECT_FALSE(bResolveIPv4("999.1.1.1", &address));
    EXPECT_FALSE(bResolveIPv4("", &address));
    EXPECT_FALSE(bResolveIPv4(nullptr, &address));
}
