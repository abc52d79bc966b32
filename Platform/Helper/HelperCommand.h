#pragma once
// V4620Helper's command line: the filter starts it with "SendMagicPacket_XPC", the address,
// the MAC address, the password and a flag ("NULL" for absent values), and the helper asks
// the device service to send the magic packet.

#include <string>

// How long the helper waits for the service to take its connection and to answer. A stalled
// service must not keep the print job waiting: the packet is sent in milliseconds or not at
// all.
constexpr int kHelperConnectTimeoutMs = 2000;
constexpr int kHelperReplyTimeoutMs = 3000;

// The service argument for an argument vector, or false when it is no magic-packet request.
// The command word may be argv[0] (started with the command as its name) or argv[1] (the
// usual vector with the program path first).
bool bHelperMagicPacketArgument(int argc, const char* const* argv, std::string* argument);
