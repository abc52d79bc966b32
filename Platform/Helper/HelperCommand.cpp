// V4620Helper's command line.
#include "HelperCommand.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "XPC/XPCArguments.h"

namespace {

constexpr const char* kCommand = "SendMagicPacket_XPC";
constexpr const char* kDefaultAppSupportRoot = "/Library/Application Support";
constexpr const char* kHelperRelativePath =
    "/QUARVOVELSTIN/V4620/Helpers/V4620Helper.app/Contents/MacOS/V4620Helper";

std::optional<std::string> valueOf(const char* text)
{
    if (!text || std::strcmp(text, kXPCAbsentValue) == 0)
        return std::nullopt;
    return std::string(text);
}

}  // namespace

std::string HelperInstalledPath()
{
    const char* root = getenv("QV_APPSUPPORT_ROOT");
    return std::string(root && *root ? root : kDefaultAppSupportRoot) + kHelperRelativePath;
}

bool bHelperMagicPacketArgument(int argc, const char* const* argv, std::string* argument)
{
    int first = -1;
    if (argc >= 1 && argv[0] && std::strcmp(argv[0], kCommand) == 0)
        first = 0;
    else if (argc >= 2 && argv[1] && std::strcmp(argv[1], kCommand) == 0)
        first = 1;
    if (first < 0 || argc < first + 4)
        return false;
    *argument = XPCMakeMagicPacketArgument(valueOf(argv[first + 1]), valueOf(argv[first + 2]),
                                           valueOf(argv[first + 3]));
    return true;
}
