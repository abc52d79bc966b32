#pragma once
// The session's print queue as CUPS knows it: its options (the destination's, with the
// user's lpoptions), the kind of connection its device URI names and the printer's host.
// Read from CUPS once per session, when first needed, or taken from the session's
// queueOptions. Any thread.

#include <string>

#include "panekit/PanekitDefines.h"

enum : int {
    kQVConnectionNone = 0,    // no device URI, or none of a network printer (file:, usb:, ...)
    kQVConnectionSocket = 1,  // socket://host[:port]
    kQVConnectionLpd = 2,     // lpd://host/queue
    kQVConnectionIpp = 3,     // ipp://, ipps://, http://, https://
    kQVConnectionBonjour = 4, // dnssd://<service name>/: a DNS-SD service, not a host
};

// The kind of connection of the queue's device URI.
PANEKIT_API int GetConnectionType(QVSession session);

// The printer's host (+1) for the kind of connection GetConnectionType gave: the device URI's
// host for socket, lpd and ipp, the host DNS-SD resolves a dnssd service to (libcups connects
// to the printer for that, at most 5 seconds; the answer is kept for the session). NULL for
// none, for another kind than the queue's, and for a host that is no plain host name or
// address.
PANEKIT_API CFStringRef CopyIPAddressLpdOrBonjour(QVSession session, int connectionType);

// The printer's host for the device functions: the device URI's (above), or the session's
// printerAddress setting when CUPS knows no device URI for the queue. False when there is
// none.
PANEKIT_API bool bQVPrinterHost(QVSession session, std::string* host);

// One of the queue's options; false when it is missing.
PANEKIT_API bool bQVQueueOption(QVSession session, const char* name, std::string* value);

// A device URI's kind of connection, and the host of a socket, lpd or ipp URI (false for
// other URIs and for hosts that are no plain host name or address).
PANEKIT_API int iQVConnectionTypeOfURI(const std::string& uri);
PANEKIT_API bool bQVHostOfDeviceURI(const std::string& uri, std::string* host);

// Whether text is a plain host name, IPv4 or IPv6 address: one that cannot be taken for an
// option or a transport when it is handed on to the device service.
PANEKIT_API bool bQVIsPlainHost(const std::string& host);
