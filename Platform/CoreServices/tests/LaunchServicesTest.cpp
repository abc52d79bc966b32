// Opening an application by path: an executable is started with its path as its only
// argument and nothing in the path reaches a shell; anything else is refused with Launch
// Services' answer.

#include "CoreServices/CoreServices.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A private folder, and a pipe whose write end started programs inherit: they report on it
// (its number is in QV_REPORT_FD) and it reads to its end once they are gone.
class LaunchFolder
{
public:
    LaunchFolder()
    {
        char pattern[] = "/tmp/LaunchServicesTest.XXXXXX";
        mPath = mkdtemp(pattern) ? pattern : "";
        if (pipe(mPipe) == 0)
            setenv("QV_REPORT_FD", std::to_string(mPipe[1]).c_str(), 1);
    }
    ~LaunchFolder()
    {
        unsetenv("QV_REPORT_FD");
        for (int fd : mPipe)
            if (fd >= 0)
                close(fd);
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }
    const std::string& path() const { return mPath; }

    // A script at name that reports "$0|$#".
    std::string script(const std::string& name, fs::perms mode)
    {
        std::string file = mPath + "/" + name;
        std::ofstream(file) << "#!/bin/sh\nprintf '%s|%s\\n' \"$0\" \"$#\" >&\"$QV_REPORT_FD\"\n";
        fs::permissions(file, mode);
        return file;
    }
    // Everything started programs reported; call once they were started.
    std::string report(int timeoutMs = 10000)
    {
        close(mPipe[1]);
        mPipe[1] = -1;
        std::string text;
        pollfd wait{mPipe[0], POLLIN, 0};
        while (poll(&wait, 1, timeoutMs) > 0) {
            char buffer[512];
            ssize_t n = read(mPipe[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

private:
    std::string mPath;
    int mPipe[2] = {-1, -1};
};

OSStatus oOpen(const std::string& path, CFURLRef* launched = nullptr)
{
    CFStringRef text =
        CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
    OSStatus status = LSOpenCFURLRef(url, launched);
    if (url)
        CFRelease(url);
    CFRelease(text);
    return status;
}

} // namespace

TEST(LaunchServices, StartsAnExecutableByItsPathAlone)
{
    LaunchFolder folder;
    // A name a shell would take apart; it must reach the program as it stands.
    const std::string name = "Download Manager; touch pwned $(touch pwned2)";
    std::string app = folder.script(name, fs::perms::owner_all);
    CFURLRef launched = nullptr;
    ASSERT_EQ(oOpen(app, &launched), 0);
    ASSERT_NE(launched, nullptr);
    CFRelease(launched);
    EXPECT_EQ(folder.report(), app + "|0\n");
    EXPECT_FALSE(fs::exists(folder.path() + "/pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));
}

TEST(LaunchServices, RefusesWhatIsNoApplication)
{
    LaunchFolder folder;
    const struct
    {
        const char* name;
        std::string path;
        OSStatus expect;
    } cases[] = {
        {"a file that is not executable",
         folder.script("Manager", fs::perms::owner_read | fs::perms::owner_write),
         kLSNotAnApplicationErr},
        {"a folder", folder.path(), kLSNotAnApplicationErr},
        {"a missing item", folder.path() + "/Gone.app", kLSApplicationNotFoundErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFURLRef launched = reinterpret_cast<CFURLRef>(1);
        EXPECT_EQ(oOpen(c.path, &launched), c.expect);
        EXPECT_EQ(launched, nullptr);
    }
    EXPECT_EQ(LSOpenCFURLRef(nullptr, nullptr), kLSApplicationNotFoundErr);
    EXPECT_EQ(folder.report(), "");
}
