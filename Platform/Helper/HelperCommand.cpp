// V4620Helper's command line.
#include "HelperCommand.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "XPC/XPCArguments.h"

namespace {

// Recognises a magic-packet command line and packs its address, MAC and password into the service
// argument.
constexpr const char* kCommand = "SendMagicPacket_XPC";

std::optional<std::string> valueOf(const char* text)
{
    if (!text || std::strcmp(text, kXPCAbsentValue) == 0)
        return std::nullopt;
    return std::string(text);
}

}  // namespace

bool bHelperMagicPacketArgument(int argc, const char* const* argv, std::string* argument)
{
    int first = -1;
    if (argc >= 1 && argv[0] && std::strcmp(argv[0], kCommand) == 0)
        first = 0;
    else if (argc >= 2 && argv[1] && std::strcmp(argv[1], kCommand) == 0)
        first = 1;
    // The command word and three values must be present: with the command in argv[1], argc must be
    // at least 5. The flag after them is neither required nor read.
    if (first < 0 || argc < first + 4)
        return false;
    *argument = XPCMakeMagicPacketArgument(valueOf(argv[first + 1]), valueOf(argv[first + 2]),
                                           valueOf(argv[first + 3]));
    return true;
}
