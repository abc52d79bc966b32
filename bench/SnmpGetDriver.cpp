// Drives SNMP GETs through the device service for bench/snmp_get.sh: sequential round trips
// or many concurrent clients, checking that every request got exactly one correct answer.
//   SnmpGetDriver <socket> <agent> <oid> <expected reply> <clients> <requests per client>
//   SnmpGetDriver --free-port      (prints a free UDP port on 127.0.0.1 for the agent)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "XPC/XPCArguments.h"
#include "XPC/XPCServiceClient.h"

namespace {

// Binding with the port left at 0 makes the kernel choose an unused one, and getsockname reads
// that choice back. A failure in any of the three calls gives -1, which main prints and turns into
// exit status 1.
int freeUdpPort()
{
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    // The socket has to be closed before the agent can bind the same port.
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--free-port") {
        int port = freeUdpPort();
        std::printf("%d\n", port);
        return port > 0 ? 0 : 1;
    }
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s socket agent oid expected clients requests\n", argv[0]);
        return 2;
    }
    const std::string socketPath = argv[1];
    const std::string agent = argv[2];
    const std::string oid = argv[3];
    const std::string expected = argv[4];
    const int clients = std::atoi(argv[5]);
    const int requests = std::atoi(argv[6]);
    // Shared by all client threads, hence atomic. Each request adds to exactly one of the three
    // counters, so their sum equals clients times requests: 4 clients with 50 requests each
    // account for 200.
    std::atomic<long> answered{0};
    std::atomic<long> wrong{0};
    std::atomic<long> failed{0};

    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // Locals of main are captured by reference, which holds only because every thread is
        // joined before main reads the results. Each thread has its own service client and scratch
        // folder.
        threads.emplace_back([&, c] {
            XPCServiceClient client(socketPath);
            char scratch[] = "/tmp/qv-bench-XXXXXX";
            if (!mkdtemp(scratch)) {
                // The whole share of this client counts as lost, which keeps the sum of the
                // counters equal to the total.
                failed += requests;
                return;
            }
            for (int r = 0; r < requests; ++r) {
                XPCSnmpGetRequest request;
                request.valueType = 2;
                request.cancelFlag = 0;
                request.cancelFilePath = std::string(scratch) + "/cancel";
                request.commandLine = {"snmpget", "-v2c", "-c", "public", "-t", "2", agent, oid};
                std::string reply;
                // The reply is compared only after a successful call, and exactly, so a differing
                // line ending counts as wrong.
                if (!client.bCall(kXPCSelectorPdeSnmpGet, XPCMakeSnmpGetArgument(request), &reply))
                    ++failed;
                else if (reply != expected)
                    ++wrong;
                else
                    ++answered;
            }
            // The folder must be empty for rmdir to succeed; unlink merely fails if no such file
            // was made.
            unlink((std::string(scratch) + "/cancel").c_str());
            rmdir(scratch);
            (void)c;
        });
    }
    // Joining comes before the clock and the counters are read, so the time covers the slowest
    // client.
    for (std::thread& t : threads)
        t.join();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Widening one factor first makes the multiplication itself run in long rather than int.
    long total = static_cast<long>(clients) * requests;
    std::printf("clients=%d requests=%ld answered=%ld wrong=%ld lost=%ld seconds=%.3f "
                "per_second=%.1f\n",
                clients, total, answered.load(), wrong.load(), failed.load(), seconds,
                total / seconds);
    return answered.load() == total ? 0 : 1;
}
