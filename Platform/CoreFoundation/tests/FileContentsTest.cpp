// Reading a regular file whole: what stands at the path decides, at once, without waiting.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "CoreFoundation/CoreFoundation.h"
#include "CoreFoundation/QVFileContents.h"

namespace {

namespace fs = std::filesystem;

// Reads each entry of one temporary folder and checks either the bytes returned or the error
// given. The test builds the folder once with a file, a link to it, a FIFO and a subfolder, then
// runs the table over it. A row with an error expects no data and that errno; a row with 0 expects
// the text and a filled-in stat.
struct ReadCase
{
    const char* name;
    const char* path; // inside the test folder
    int openFlags;
    size_t maxBytes;
    int error; // 0: read "content"
};

// "content" is 7 bytes long, so a limit of 7 still reads it and 6 gives EFBIG.
const ReadCase kReadCases[] = {
    {"a regular file", "file", 0, 64, 0},
    {"exactly at the limit", "file", 0, 7, 0},
    {"one byte over the limit", "file", 0, 6, EFBIG},
    {"a link is followed by default", "link", 0, 64, 0},
    {"a link is refused with O_NOFOLLOW", "link", O_NOFOLLOW, 64, ELOOP},
    {"a FIFO is refused without waiting for a writer", "fifo", 0, 64, EINVAL},
    {"a folder is no file", "folder", 0, 64, EINVAL},
    {"nothing there", "missing", 0, 64, ENOENT},
};

} // namespace

TEST(FileContents, ReadsOnlyRegularFilesWithinTheLimit)
{
    char pattern[] = "/tmp/FileContentsTest.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = pattern;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before any case reads them.
    std::ofstream(folder + "/file") << "content";
    fs::create_symlink(folder + "/file", folder + "/link");
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
    fs::create_directory(folder + "/folder");
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        struct stat info = {};
        // Cleared for each case, so an errno left by an earlier one cannot satisfy the check
        // below.
        errno = 0;
        CFOwned<CFDataRef> data(
            QVCreateDataWithContentsOfFile(folder + "/" + c.path, c.openFlags, c.maxBytes, &info));
        if (c.error) {
            EXPECT_FALSE(data);
            EXPECT_EQ(errno, c.error);
            continue;
        }
        ASSERT_TRUE(data);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data.get())),
                              static_cast<size_t>(CFDataGetLength(data.get()))),
                  "content");
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_uid, geteuid());
    }
    fs::remove_all(folder);
}
