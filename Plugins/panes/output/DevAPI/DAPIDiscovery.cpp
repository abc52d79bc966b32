// Discovery of the printer's DevAPI service: reachability by ping, the device description by
// HTTP GET, the version list and the connection settings.
#include "DAPISoap_private.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DAPIConstants.h"
#include "DAPILog.h"
#include "DAPISettings.h"
#include "Network/HTTPStream.h"
#include "XMLReply.h"

extern char** environ;

namespace {

// Letters, digits, ".", "-" and ":" only, not starting with "-": never an option, never a
// shell word.
bool bIsSafeAddress(const std::string& address)
{
    if (address.empty() || address[0] == '-')
        return false;
    for (unsigned char c : address) {
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':')
            return false;
    }
    return true;
}

// Runs the ping tool (no shell) and answers false when it reports "100% packet loss". The
// output is read line by line (127 bytes a line at most); the run is ended at the deadline.
bool bPingAnswers(const DAPISettings& settings, const std::string& address,
                  const Deadline& discoveryBy)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return true;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Three echo requests, five seconds at most.
    std::string tool = settings.pingTool;
    char* argv[] = {&tool[0], const_cast<char*>("-w"), const_cast<char*>("5"),
                    const_cast<char*>("-c"), const_cast<char*>("3"),
                    const_cast<char*>(address.c_str()), nullptr};
    pid_t child = -1;
    int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        vDAPILog("DAPI: cannot run %s", sDAPILogText(tool).c_str());
        return true;
    }

    Deadline deadline = Deadline::earlier(Deadline::after(settings.pingDeadline), discoveryBy);
    bool lost = false;
    std::string line;
    char buffer[256];
    for (;;) {
        pollfd entry = {pipeFds[0], POLLIN, 0};
        int ready = ::poll(&entry, 1, deadline.remainingMs());
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            kill(child, SIGKILL);
            break;
        }
        ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n' || line.size() >= 127) {
                lost = lost || line.find("100% packet loss") != std::string::npos;
                line.clear();
                if (buffer[i] == '\n')
                    continue;
            }
            line += buffer[i];
        }
    }
    lost = lost || line.find("100% packet loss") != std::string::npos;
    ::close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return !lost;
}

std::string sTextOf(const XMLTree& tree, const char* name)
{
    XMLTree element;
    if (!getXmlTreeChildFromTree(tree, name, 0, &element))
        return std::string();
    return getXmlTagTextFromTree(element);
}

bool bHas(const XMLTree& tree, const char* name)
{
    XMLTree element;
    return getXmlTreeChildFromTree(tree, name, 0, &element);
}

// The address as the service is reached: a digit-first text as it is, else a URL's host or
// the text itself; at most 63 bytes.
std::string sDiscoveryAddress(const char* address)
{
    std::string text = address;
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) {
        CFOwned<CFStringRef> string(CFStringCreateWithCString(nullptr, address, kCFStringEncodingUTF8));
        CFOwned<CFURLRef> url(string ? CFURLCreateWithString(nullptr, string.get(), nullptr) : nullptr);
        CFOwned<CFStringRef> host(url ? CFURLCopyHostName(url.get()) : nullptr);
        char buffer[256];
        if (host && CFStringGetCString(host.get(), buffer, sizeof buffer, CFStringGetSystemEncoding()))
            text = buffer;
    }
    return text.size() > 63 ? std::string() : text;
}

// Steps 5 and 6: the device's versions against the requested one. The count the printer
// announces is only believed as far as its entries go: the walk ends at the first missing
// one, and at kDAPIMaxDeviceVersions.
int32_t iCheckVersions(const XMLTree& doc, double version)
{
    XMLTree list;
    long count = 0;
    if (getXmlTreeChildFromTree(doc, "SupportVersionList", 0, &list))
        count = std::strtol(sTextOf(list, "ArraySize").c_str(), nullptr, 10);
    if (count > kDAPIMaxDeviceVersions) {
        vDAPILog("DAPI: ArraySize %ld, reading at most %d", count, kDAPIMaxDeviceVersions);
        count = kDAPIMaxDeviceVersions;
    }
    for (long n = 0; n < count; ++n) {
        XMLTree support;
        if (!getXmlTreeChildFromTree(doc, "SupportVersion", static_cast<int>(n), &support))
            break;
        XMLTree api;
        double device = 0.0;
        if (getXmlTreeChildFromTree(support, "DevApiVersion", 0, &api)) {
            long major = std::strtol(sTextOf(api, "Major").c_str(), nullptr, 10);
            long minor = std::strtol(sTextOf(api, "Minor").c_str(), nullptr, 10);
            device = static_cast<double>(major) + static_cast<double>(minor) / 10.0;
        }
        vDAPILog("DAPI: device version %.1f", device);
        // Tenths compared as integers: 3 + 1/10 must equal 3.1.
        if (std::lround(device * 10.0) >= std::lround(version * 10.0))
            return kDAPINoErr;
    }
    return count >= 1 ? kDAPIInvalidVersion : kDAPINoErr;
}

// Step 7: "Ssl" and "PortNo" of the first "DevApiConfiguration".
void vReadConnection(const XMLTree& doc, _DAPIConfiguration* configuration)
{
    XMLTree settings;
    if (!getXmlTreeChildFromTree(doc, "DevApiConfiguration", 0, &settings))
        return;
    if (bHas(settings, "Ssl")) {
        std::string ssl = sTextOf(settings, "Ssl");
        configuration->ssl = (ssl == "true" || ssl == "True" || ssl == "TRUE" || ssl == "on" ||
                              ssl == "On" || ssl == "ON")
                                 ? 1
                                 : 0;
    }
    if (bHas(settings, "PortNo")) {
        std::string text = sTextOf(settings, "PortNo");
        char* end = nullptr;
        long port = std::strtol(text.c_str(), &end, 10);
        // A port the printer cannot mean keeps the preset.
        if (end != text.c_str() && port > 0 && port <= 65535)
            configuration->port = static_cast<uint16_t>(port);
        else
            vDAPILog("DAPI: PortNo %s ignored", sDAPILogText(text).c_str());
    }
}

} // namespace

int32_t soap_ConfigurationCheck(const char* address, _DAPIConfiguration* configuration,
                                double version)
{
    Deadline::Clock::time_point start = Deadline::Clock::now();
    DAPISettings settings = DAPIGetSettings();
    Deadline discoveryBy = Deadline::after(settings.discoveryDeadline);
    std::string host = sDiscoveryAddress(address);

    if (!bIsSafeAddress(host) || !bPingAnswers(settings, host, discoveryBy))
        return kDAPIInternetCannotConnect;
    if (Deadline::Clock::now() - start >= settings.reachabilityLimit)
        return kDAPIInternetCannotConnect;

    HTTPMessage request("GET", kDAPIDescriptionPath);
    // The fetch gets what is left of the discovery's time, the request deadline at most.
    HTTPStreamTimings timings;
    timings.connect = settings.connectWait;
    timings.response = settings.requestDeadline;
    timings.overall = std::min(settings.requestDeadline,
                               std::chrono::milliseconds(discoveryBy.remainingMs()));
    in_addr resolved = {};
    HTTPReplyParser reply;
    HTTPStreamResult result = HTTPStreamResult::connectFailed;
    if (bDAPIResolveIPv4(settings, host.c_str(), &resolved)) {
        char dotted[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &resolved, dotted, sizeof dotted);
        request.setHeaderFieldValue("Host", host);
        result = HTTPStreamPerform(dotted, settings.discoveryPort, request, timings, &reply);
    }
    if (result != HTTPStreamResult::ok)
        vDAPILog("CFReadStreamOpen error");
    if (result != HTTPStreamResult::ok || reply.body().empty()) {
        vDAPILog("ERR : CFDataGetLength == 0");
        return kDAPIInternetCannotConnect;
    }

    XMLTree doc;
    if (!XMLTree::bCreateFromData(reply.body().data(), reply.body().size(), &doc)) {
        vDAPILog("CFXMLTreeCreateFromData error");
        return kDAPIHTTPInvalidServerResponse;
    }
    int32_t versions = iCheckVersions(doc, version);
    if (versions != kDAPINoErr)
        return versions;
    vReadConnection(doc, configuration);
    return kDAPINoErr;
}
