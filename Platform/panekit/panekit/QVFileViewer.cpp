// Showing an item in the desktop's file manager.

#include "panekit/QVFileViewer.h"

#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "CoreServices/CoreServices.h"
#include "panekit/QVPaths.h"

namespace {

// The folder that holds the item ("/" for an item at the root, "." for a bare name), never
// beginning with '-', which the opener would take for an option.
std::string sHoldingFolder(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos)
        return ".";
    std::string folder = slash == 0 ? "/" : trimmed.substr(0, slash);
    return folder[0] == '-' ? "./" + folder : folder;
}

} // namespace

bool MyShowFileInFilder(CFStringRef path)
{
    QV_REQUIRE_MAIN_THREAD(false);
    std::string item = NSStringToUTF8(path);
    if (item.empty())
        return false;
    if (QVPanekitSettings().showInFileManager)
        return QVPanekitSettings().showInFileManager(item);
    // The desktop's opener shows a folder in the file manager; the item itself would be
    // opened (an application started), which is not what the user asked for.
    std::string folder = sHoldingFolder(item);
    std::vector<char> opener{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
    std::vector<char> argument(folder.begin(), folder.end());
    argument.push_back('\0');
    char* const argv[] = {opener.data(), argument.data(), nullptr};
    return bQVStartProgram("xdg-open", argv);
}
