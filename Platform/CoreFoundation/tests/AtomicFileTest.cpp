// Replacing a file whole: content and mode, what a reader of the old file keeps, links, and
// the failures that must leave the folder as it was.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreFoundation/QVAtomicFile.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a new folder of its own and removes it with its content afterwards. entries()
// lists hidden names too, so a temporary file left behind shows up in the comparison.
class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/AtomicFileTest.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string file(const std::string& name) const { return folder + "/" + name; }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

// A file that cannot be opened reads as an empty string.
std::string sRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool bWrite(const std::string& path, const std::string& text, mode_t mode)
{
    return bQVWriteFileAtomically(path, text.data(), text.size(), mode);
}

} // namespace

TEST_F(AtomicFileTest, WritesTheBytesWithExactlyTheMode)
{
    // A mask of 077 would cut 0644 down to 0600. The mask belongs to the whole process, so it is
    // put back before the first ASSERT, which could leave the test early.
    mode_t saved = umask(077);
    bool written = bWrite(file("shared.plist"), std::string("A\0B", 3), 0644);
    umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(sRead(file("shared.plist")), std::string("A\0B", 3));
    struct stat info;
    ASSERT_EQ(stat(file("shared.plist").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "the umask must not narrow the mode";
    // Null bytes are accepted when the length is 0; with a greater length they give EINVAL.
    ASSERT_TRUE(bQVWriteFileAtomically(file("empty"), nullptr, 0, 0600));
    EXPECT_EQ(sRead(file("empty")), "");
}

TEST_F(AtomicFileTest, ReplacesTheFileWholeWhileAReaderKeepsTheOldOne)
{
    ASSERT_TRUE(bWrite(file("q.plist"), "old content", 0600));
    // The open descriptor stays with the old file, even after the rename has given its name to the
    // new one.
    int reader = open(file("q.plist").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(bWrite(file("q.plist"), "new", 0600));
    char buffer[32] = {};
    ssize_t got = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "old content");
    EXPECT_EQ(sRead(file("q.plist")), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"q.plist"});
}

TEST_F(AtomicFileTest, ReplacesALinkInsteadOfWritingThroughIt)
{
    ASSERT_TRUE(bWrite(file("outside"), "not yours", 0600));
    ASSERT_EQ(symlink(file("outside").c_str(), file("q.plist").c_str()), 0);
    ASSERT_TRUE(bWrite(file("q.plist"), "mine", 0600));
    EXPECT_EQ(sRead(file("outside")), "not yours");
    struct stat info;
    // lstat looks at the entry itself; stat would follow a link and report a regular file either
    // way.
    ASSERT_EQ(lstat(file("q.plist").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(sRead(file("q.plist")), "mine");
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheFolderAsItWas)
{
    ASSERT_TRUE(bWrite(file("plain"), "kept", 0600));
    ASSERT_TRUE(fs::create_directory(file("folder")));
    struct FailCase
    {
        const char* name;
        std::string path;
        int error;
    };
    // The first two cases fail when the temporary file is made. The folder at the path fails only
    // at the rename, when a written temporary file must be removed again. The last two are refused
    // by the name check before anything is created; file("") ends in a slash and so has an empty
    // name.
    const FailCase kCases[] = {
        {"the folder is missing", file("missing/q.plist"), ENOENT},
        {"the folder is a file", file("plain/q.plist"), ENOTDIR},
        {"a folder stands at the path", file("folder"), EISDIR},
        {"the path names no file", file(""), EINVAL},
        {"the path is a dot entry", file(".."), EINVAL},
    };
    for (const FailCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the value of the case before cannot pass for this one's.
        errno = 0;
        EXPECT_FALSE(bWrite(c.path, "new", 0600));
        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "plain"}));
    }
    EXPECT_EQ(sRead(file("plain")), "kept");
}
