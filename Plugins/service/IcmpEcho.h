#pragma once
// ICMP echo towards the printer: one 28-byte echo request, one reply awaited.

#include <cstddef>
#include <cstdint>

// RFC 1071 checksum over the bytes: 16-bit words in machine order, a last odd byte by itself,
// carries folded twice, one's complement.
uint16_t icmpChecksum(const void* bytes, size_t length);

// The 28-byte echo request (type 8, code 0, identifier and sequence 0, 20 zero data bytes)
// with its checksum.
void IcmpEchoBuildRequest(uint8_t request[28]);

// The longest wait a client can ask of one echo; a longer time-out is cut to it, so no
// request can hold the service for long.
constexpr long long kEchoMaxTimeoutMs = 30000;

// Sends the echo request to the dotted IPv4 address and waits at most timeoutMs (at most
// kEchoMaxTimeoutMs, negative as 0) for the echo reply from that address. Uses a ping socket
// where the system allows it, else a raw socket that lets only echo replies through and
// takes only the one that carries the request's identifier and sequence number. When nothing
// could be sent it sleeps the whole time-out, so the caller sees the same delay as for a
// printer that does not answer. NULL or empty address: false at once. Any thread.
bool sendEchoAndRecvReply(const char* address, long long timeoutMs);
