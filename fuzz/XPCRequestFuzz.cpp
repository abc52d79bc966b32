// Any bytes as a request frame's payload and as the argument of each of the service's
// methods: the parsers return, never read outside their input, and allocate no more than a
// bounded multiple of it; the magic packet built from any parsed values is 108 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MagicPacket.h"
#include "ServiceArguments.h"
#include "XPC/XPCFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    std::string selector;
    std::string argument;
    if (!bXPCSplitRequest(input, &selector, &argument))
        argument = input;

    MagicPacketArguments magic;
    if (bParseMagicPacketArgument(argument, &magic)) {
        MagicPacket packet = MagicPacketBuild(magic.macAddress, magic.password);
        if (packet[0] != 0xFF || packet.size() != kMagicPacketBytes)
            __builtin_trap();
        MagicPacketDestination(magic.address);
    }

    std::string address;
    long long timeoutMs = 0;
    bParseEchoArgument(argument, &address, &timeoutMs);

    std::string url;
    std::string content;
    if (bParsePlistArgument(argument, &url, &content) && url.size() + content.size() > size)
        __builtin_trap();

    std::string path;
    bParseCancelFileArgument(argument, &path);

    SnmpGetArguments snmp;
    if (bParseSnmpGetArgument(argument, &snmp) && snmp.commandLine.size() > kSnmpMaxArguments)
        __builtin_trap();
    return 0;
}
