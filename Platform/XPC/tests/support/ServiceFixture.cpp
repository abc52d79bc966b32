// Test support for the device service.
#include "ServiceFixture.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

// Starts the programs the tests need and gives them a controlled surrounding. bStartService
// launches the device service with settings that keep Net-SNMP files of the host out, and
// PrivateNetwork has the shape of its beforeExec callback. bStartSnmpd runs a real agent on a free
// loopback port, and SnmpRelay can stand between a client and that agent to record request ids.
// The rest reads process state from /proc and handles loopback datagrams. Descriptors returned by
// the bind helpers belong to the caller.
bool bStartService(ServiceProcess* service,
                   std::vector<std::pair<std::string, std::string>> env, std::string* why,
                   std::function<std::string()> beforeExec)
{
    ServiceProcess::Options options;
    options.program = QV_SERVICE_PROGRAM;
    options.env = std::move(env);
    options.env.emplace_back("MIBS", "");
    options.env.emplace_back("MIBDIRS", "/nonexistent");
    options.env.emplace_back("SNMPCONFPATH", "/nonexistent");
    options.env.emplace_back("SNMP_PERSISTENT_DIR", "/tmp/qv-snmp-persist");
    options.beforeExec = std::move(beforeExec);
    return service->bStart(options, why);
}

// Moves the calling process into a network namespace of its own, which needs the privilege to
// create one. An empty result means success, anything else is the reason for the failure.
std::string PrivateNetwork(bool ignoreEcho, bool allowPingSockets)
{
    if (unshare(CLONE_NEWNET) != 0)
        return std::string("unshare(CLONE_NEWNET): ") + strerror(errno);
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    request.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    if (fd < 0 || ioctl(fd, SIOCSIFFLAGS, &request) != 0)
        return std::string("loopback up: ") + strerror(errno);
    close(fd);
    std::ofstream("/proc/sys/net/ipv4/icmp_echo_ignore_all") << (ignoreEcho ? "1" : "0");
    // The two numbers are the lowest and highest group id that may open ICMP datagram sockets. "1
    // 0" is an empty range and so admits no group.
    std::ofstream("/proc/sys/net/ipv4/ping_group_range")
        << (allowPingSockets ? "0 2147483647" : "1 0");
    return std::string();
}

int iOpenDescriptors(pid_t pid)
{
    // Linux lists one entry per open descriptor here. The result is -1 when the folder cannot be
    // opened, for instance because the process has ended.
    DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (!dir)
        return -1;
    int count = 0;
    while (dirent* entry = readdir(dir))
        count += entry->d_name[0] != '.';
    closedir(dir);
    return count - 1;  // the directory's own descriptor while it is read
}

namespace {

// The text after "field:" in /proc/<pid>/status, or empty.
std::string statusField(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The colon is part of the prefix, so a field whose name merely begins with the wanted one
    // does not match.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    }
    return std::string();
}

}  // namespace

long lStatusKiB(pid_t pid, const char* field)
{
    std::string text = statusField(pid, field);
    // The text starts with blanks and may end in a unit. strtol skips the former and stops at the
    // latter, so "   1234 kB" gives 1234.
    return text.empty() ? -1 : strtol(text.c_str(), nullptr, 10);
}

int iProcessUmask(pid_t pid)
{
    std::string text = statusField(pid, "Umask");
    // The kernel prints the mask in octal: "0022" read in base 8 is 18, which equals 022.
    return text.empty() ? -1 : static_cast<int>(strtol(text.c_str(), nullptr, 8));
}

// With wantedPort 0 the kernel picks a free port, and getsockname reads it back into address.
// *port is set on success only; -1 means that nothing is left open.
int iBindLoopbackUdp(int wantedPort, int* port)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(wantedPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

int iBindWakeUpCapture(int* port)
{
    // Port 9 may be taken or need privilege, so a free port is the second choice. The caller has
    // to use *port and not assume 9.
    int fd = iBindLoopbackUdp(9, port);
    return fd >= 0 ? fd : iBindLoopbackUdp(0, port);
}

bool bReceiveDatagram(int fd, int timeoutMs, std::string* bytes)
{
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, timeoutMs) != 1)
        return false;
    char buffer[2048];
    // An empty datagram gives 0 and counts as received, unlike on a stream. One longer than the
    // buffer is cut to 2048 bytes.
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0)
        return false;
    bytes->assign(buffer, static_cast<size_t>(n));
    return true;
}

int iDrainDatagrams(int fd)
{
    int count = 0;
    char buffer[2048];
    // MSG_DONTWAIT makes recv fail once the queue is empty, which ends the loop; empty datagrams
    // are counted as well.
    while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) >= 0)
        ++count;
    return count;
}

// The same path goes to snmpd with -Lf, so both uses have to come from here.
std::string snmpdLogPath(ServiceProcess* snmpd)
{
    return snmpd->privateDirectory() + "/snmpd.conf.log";
}

bool bStartSnmpd(ServiceProcess* snmpd, const std::string& configLines, int* port,
                 std::string* why, const std::vector<std::string>& extraArgs)
{
    // A socket bound here and handed over: snmpd finds its port in LISTEN_FDS.
    int agentSocket = iBindLoopbackUdp(0, port);
    if (agentSocket < 0) {
        *why = "no free UDP port";
        return false;
    }
    ServiceProcess::Options options;
    options.listenFd = agentSocket;
    options.program = "/usr/sbin/snmpd";
    options.readyTimeoutMs = 15000;
    std::string config = snmpd->privateDirectory() + "/snmpd.conf";
    {
        // The inner block closes the file before snmpd is started, so the agent reads the complete
        // text.
        std::ofstream out(config);
        out << "rocommunity public 127.0.0.1\n" << configLines;
        if (!out) {
            close(agentSocket);
            *why = "cannot write " + config;
            return false;
        }
    }
    // -f keeps the agent in the foreground, so the started process is the agent itself, and -C
    // leaves out the default configuration files, so the one named by -c decides.
    options.args = {"-f", "-C", "-c", config, "-Lf", snmpdLogPath(snmpd)};
    options.args.insert(options.args.end(), extraArgs.begin(), extraArgs.end());
    // The listening address comes after the options, extraArgs included, and names the port the
    // handed-over socket is bound to.
    options.args.push_back("udp:127.0.0.1:" + std::to_string(*port));
    options.env = {{"SNMP_PERSISTENT_DIR", config + ".persist"}, {"MIBS", ""}};
    bool started = snmpd->bStart(options, why);
    // Kept open until the start is over, so no other program can take the port in between. The
    // parent's copy is not needed after that.
    close(agentSocket);
    if (!started)
        *why = "snmpd: " + *why;
    return started;
}

namespace {

// One BER length at *at (short or long form); false when it runs past end.
bool bReadBerLength(const std::string& ber, size_t* at, size_t* length)
{
    if (*at >= ber.size())
        return false;
    unsigned char first = static_cast<unsigned char>(ber[(*at)++]);
    if (first < 0x80) {
        *length = first;
    } else {
        // The low seven bits count the length bytes that follow: 82 01 2C means two bytes, giving
        // 300. A count of zero, the indefinite form, is refused.
        size_t bytes = first & 0x7F;
        if (bytes == 0 || bytes > sizeof(size_t) || ber.size() - *at < bytes)
            return false;
        *length = 0;
        while (bytes--)
            *length = (*length << 8) | static_cast<unsigned char>(ber[(*at)++]);
    }
    // The content must fit in what is left, which lets callers step over it without another check.
    return *length <= ber.size() - *at;
}

// The request id of an SNMPv1/v2c message: SEQUENCE { version, community, PDU { id, ... } }.
bool bReadSnmpRequestId(const std::string& ber, long* id)
{
    size_t at = 0;
    size_t length = 0;
    // Only the header of the SEQUENCE is consumed, so at now stands on its first member. The loop
    // below steps over whole members instead.
    if (ber.empty() || ber[at++] != 0x30 || !bReadBerLength(ber, &at, &length))
        return false;
    for (char tag : {'\x02', '\x04'}) {  // version, community
        if (at >= ber.size() || ber[at++] != tag || !bReadBerLength(ber, &at, &length))
            return false;
        at += length;
    }
    // The mask keeps the class and constructed bits, so requests (A0) and responses (A2) pass
    // alike.
    if (at >= ber.size() || (static_cast<unsigned char>(ber[at++]) & 0xE0) != 0xA0 ||
        !bReadBerLength(ber, &at, &length))
        return false;
    if (at >= ber.size() || ber[at++] != 0x02 || !bReadBerLength(ber, &at, &length) ||
        length == 0 || length > sizeof(long))
        return false;
    // FF 7F starts as -1 and becomes -129; 01 02 becomes 258. The shift goes through unsigned long
    // so that no negative value is shifted.
    long value = static_cast<signed char>(ber[at]);  // two's complement, sign from the first
    for (size_t i = 1; i < length; ++i)
        value = static_cast<long>(static_cast<unsigned long>(value) << 8) |
                static_cast<unsigned char>(ber[at + i]);
    *id = value;
    return true;
}

}  // namespace

SnmpRelay::~SnmpRelay()
{
    // The thread exists only after a successful bStart. Writing to the eventfd wakes its poll, and
    // the join comes before the closes because vRun still uses these descriptors.
    if (thread_.joinable()) {
        uint64_t one = 1;
        if (write(stop_, &one, sizeof one) != sizeof one)
            abort();  // the thread would never end
        thread_.join();
    }
    for (int fd : {front_, back_, stop_})
        if (fd >= 0)
            close(fd);
}

// Clients talk to front_, the agent to back_. Call it once: assigning to thread_ while a thread
// runs would end the program. After a failure the descriptors already opened are closed by the
// destructor.
bool SnmpRelay::bStart(int agentPort, std::string* why)
{
    front_ = iBindLoopbackUdp(0, &port_);
    back_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    stop_ = eventfd(0, EFD_CLOEXEC);
    sockaddr_in agent{};
    agent.sin_family = AF_INET;
    agent.sin_port = htons(static_cast<uint16_t>(agentPort));
    agent.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Connecting a UDP socket sends nothing. It fixes the target of send and limits recv to
    // datagrams from the agent.
    if (front_ < 0 || back_ < 0 || stop_ < 0 ||
        connect(back_, reinterpret_cast<sockaddr*>(&agent), sizeof agent) != 0) {
        *why = std::string("SNMP relay: ") + strerror(errno);
        return false;
    }
    // Started last, since vRun reads the descriptors set above.
    thread_ = std::thread(&SnmpRelay::vRun, this);
    return true;
}

std::string SnmpRelay::address() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

std::vector<long> SnmpRelay::takeRequestIds()
{
    std::vector<long> ids;
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap empties the list, so each call returns the ids first seen since the one before, in
    // order of arrival.
    ids.swap(ids_);
    return ids;
}

void SnmpRelay::vRun()
{
    pollfd fds[3] = {{front_, POLLIN, 0}, {back_, POLLIN, 0}, {stop_, POLLIN, 0}};
    // Large enough for the biggest UDP datagram, so nothing is cut on the way through.
    char buffer[65536];
    while (poll(fds, 3, -1) >= 0 || errno == EINTR) {
        // Looked at first, so a stop request wins over traffic that is still waiting.
        if (fds[2].revents)
            return;
        if (fds[0].revents & POLLIN) {
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            ssize_t n = recvfrom(front_, buffer, sizeof buffer, 0,
                                 reinterpret_cast<sockaddr*>(&sender), &length);
            if (n >= 0)
                vForwardRequest(std::string(buffer, static_cast<size_t>(n)), sender);
        }
        if (fds[1].revents & POLLIN) {
            ssize_t n = recv(back_, buffer, sizeof buffer, 0);
            if (n >= 0)
                vForwardAnswer(std::string(buffer, static_cast<size_t>(n)));
        }
    }
}

void SnmpRelay::vForwardRequest(const std::string& datagram, const sockaddr_in& sender)
{
    long id = 0;
    if (!bReadSnmpRequestId(datagram, &id))
        return;  // not SNMP: the agent would drop it too
    // Recorded before it is forwarded, so the id is in when the client sees the answer.
    if (senders_.emplace(id, sender).second) {
        std::lock_guard<std::mutex> lock(mutex_);
        ids_.push_back(id);
    }
    send(back_, datagram.data(), datagram.size(), 0);
}

void SnmpRelay::vForwardAnswer(const std::string& datagram)
{
    long id = 0;
    // One back_ socket serves all clients, so the request id is what leads an answer to its
    // sender. An answer that cannot be read or has an unknown id is dropped. The entry stays, so a
    // second answer to a retry is delivered too.
    auto sender = bReadSnmpRequestId(datagram, &id) ? senders_.find(id) : senders_.end();
    if (sender != senders_.end())
        sendto(front_, datagram.data(), datagram.size(), 0,
               reinterpret_cast<const sockaddr*>(&sender->second), sizeof sender->second);
}
