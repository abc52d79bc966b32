#pragma once
// Where the device service listens. The socket lives in a private directory (mode 0700)
// owned by the service's user, so only that user can reach it at all.

#include <cstddef>
#include <string>

// The service's socket path: $QV_SERVICE_SOCKET when set (tests), else
// $XDG_RUNTIME_DIR/MacZelXPCService/MacZelXPCService.sock, else
// /tmp/MacZelXPCService-<uid>/MacZelXPCService.sock. Any thread.
std::string XPCServiceSocketPath();

// Server side: creates the socket's directory with mode 0700 when missing; an existing one
// must be a real directory (not a symlink) owned by the effective user, and loses any group
// or other access. False (with errno-style text in *why) when that cannot be ensured.
bool bXPCPrepareSocketDirectory(const std::string& socketPath, std::string* why);

// Client side: the socket's directory must be a real directory owned by the effective user
// and writable by nobody else, so nobody else can have planted the socket.
bool bXPCCheckSocketDirectory(const std::string& socketPath);

// What one listener allows its clients. A connection beyond maxConnections is closed as soon
// as it is accepted; a connection that sends no complete request for idleTimeoutMs is
// closed (its client reconnects on its next call). -1: no idle limit.
struct XPCListenerLimits
{
    size_t maxConnections;
    int idleTimeoutMs;
};

// The device service's limits: $QV_SERVICE_MAX_CONNECTIONS connections (default 64) and
// $QV_SERVICE_IDLE_SECONDS seconds of idleness (default 120); a value that is not a whole
// number from 1 to 100000 gives the default. Any thread.
XPCListenerLimits XPCServiceListenerLimits();
