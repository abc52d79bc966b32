#pragma once
// Settings of the DevAPI client: time limits, ports, the ping tool, the trust store, where an
// unverifiable printer certificate is saved and the debug copies. The defaults are the
// shipped behaviour; tests (and a later settings reader) replace them with DAPISetSettings.

#include <netinet/in.h>

#include <chrono>
#include <functional>
#include <string>

#include "Network/TLSConnection.h"

struct DAPISettings
{
    std::chrono::milliseconds connectWait{10000};
    // Plain HTTP: from the request until the reply begins (180 ticks).
    std::chrono::milliseconds responseWait{3000};
    // TLS handshake (1800 ticks).
    std::chrono::milliseconds handshakeWait{30000};
    // Every request as a whole, so a stalled printer cannot freeze the dialog.
    std::chrono::milliseconds requestDeadline{60000};
    // A whole client context (from DAPIAccessInit: authentication, login, encryption word,
    // screen, logout): a printer that answers each request slowly cannot add them up.
    std::chrono::milliseconds contextDeadline{60000};
    // A whole discovery: reachability test and device description.
    std::chrono::milliseconds discoveryDeadline{30000};

    // Discovery: the device description's port, the ping tool and the reachability limit
    // (300 ticks); the ping run is killed after pingDeadline.
    unsigned short discoveryPort = 80;
    std::string pingTool = "/usr/bin/ping";
    std::chrono::milliseconds reachabilityLimit{5000};
    std::chrono::milliseconds pingDeadline{10000};

    TLSTrustSettings trust;
    // Where a printer certificate that cannot be verified is saved, named after the printer.
    std::string certificateDirectory = "/tmp/";

    // Masked copies of every request and reply, for diagnosis; off unless asked for.
    bool debugCopies = false;
    std::string debugDirectory = "_qvsoap/";

    // Host-name resolution to IPv4 (empty: the system resolver), used for the printer's
    // address and for the name learned from its certificate.
    std::function<bool(const char* name, in_addr* out)> resolveIPv4;
};

// A copy of the settings in force. Any thread may call.
DAPISettings DAPIGetSettings();
// Replaces the settings for the clients made from now on. Any thread may call.
void DAPISetSettings(const DAPISettings& settings);

// Resolves with the settings' resolver, else the system's.
bool bDAPIResolveIPv4(const DAPISettings& settings, const char* name, in_addr* out);
