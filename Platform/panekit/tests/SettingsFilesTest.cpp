// The settings files: sanitised path parts, atomic writes with their modes, writability and
// what a damaged file reads as.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/QVAtomicFile.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace {

struct NameCase
{
    const char* name;
    std::string raw;
    std::string part;
};

const NameCase kNameCases[] = {
    {"plain name", "TestQueue", "TestQueue"},
    {"slashes cannot climb", "../etc/passwd", ".._etc_passwd"},
    {"only dots", "..", "_"},
    {"empty", "", "_"},
    {"spaces and UTF-8 bytes", "My Q\xC3\xBC", "My_Q__"},
    {"cut at 128 bytes", std::string(300, 'q'), std::string(128, 'q')},
};

mode_t modeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (struct dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

struct SettingsScope
{
    explicit SettingsScope(const TemporaryFolder& folder) : saved(QVPanekitSettings())
    {
        QVPanekitSettings().userSettingsRoot = folder.file("User");
        QVPanekitSettings().adminSettingsRoot = folder.file("Admin");
    }
    ~SettingsScope() { QVPanekitSettings() = saved; }
    QVPanekitConfiguration saved;
};

CFMutableDictionaryRef cfOneEntry(CFStringRef key, CFTypeRef value)
{
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(dictionary, key, value);
    return dictionary;
}

} // namespace

TEST(SettingsFiles, SanitisesNamesBeforeTheyBecomePathParts)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sQVSanitizedPathPart(c.raw), c.part);
    }
    TemporaryFolder folder;
    SettingsScope scope(folder);
    CFOwned<CFStringRef> path(CreateUserPListPathString(CFSTR("V4620"), CFSTR("../../Evil Queue")));
    EXPECT_EQ(sCF(path.get()), folder.file("User") + "/V4620/.._.._Evil_Queue.plist");
}

TEST(SettingsFiles, WritesAtomicallyWithTheModeOfEachFile)
{
    TemporaryFolder folder;
    SettingsScope scope(folder);
    QVPanekitSettings().userFileWritable = 1;
    QVPanekitSettings().adminFileWritable = 1;
    CFOwned<CFMutableDictionaryRef> content(cfOneEntry(CFSTR("Key"), CFSTR("Value")));
    CFOwned<CFStringRef> userPath(CreateUserPListPathString(CFSTR("V4620"), CFSTR("Q")));
    CFOwned<CFStringRef> adminPath(CreateAdminPListPathString(CFSTR("V4620"), CFSTR("Q")));
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), userPath.get(), CFSTR("V4620"), CFSTR("Q")));
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), adminPath.get(), CFSTR("V4620"), CFSTR("Q")));
    EXPECT_EQ(modeOf(sCF(userPath.get())), 0600u);
    EXPECT_EQ(modeOf(sCF(adminPath.get())), 0644u);
    EXPECT_EQ(modeOf(folder.file("User/V4620")), 0700u);

    // A second write replaces the file whole and leaves no temporary file behind.
    CFDictionarySetValue(content.get(), CFSTR("Key"), CFSTR("Second"));
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), userPath.get(), CFSTR("V4620"), CFSTR("Q")));
    EXPECT_EQ(filesIn(folder.file("User/V4620")), std::vector<std::string>{"Q.plist"});
    CFOwned<CFMutableDictionaryRef> read(CreateUserPListDictionary(CFSTR("V4620"), CFSTR("Q")));
    ASSERT_TRUE(read);
    EXPECT_EQ(sCF(CFDictionaryGetValue(read.get(), CFSTR("Key"))), "Second");
}

TEST(SettingsFiles, FailedWriteKeepsTheOldFile)
{
    TemporaryFolder folder;
    std::string path = folder.file("kept.plist");
    CFOwned<CFMutableDictionaryRef> good(cfOneEntry(CFSTR("Key"), CFSTR("Old")));
    ASSERT_TRUE(bQVWritePropertyListAtomically(path, good.get(), 0600));
    std::string before = sReadFile(path);
    // A number key cannot be written as a property list.
    int one = 1;
    CFOwned<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberIntType, &one));
    CFOwned<CFMutableDictionaryRef> bad(cfOneEntry(CFSTR("Key"), CFSTR("New")));
    CFDictionarySetValue(bad.get(), number.get(), CFSTR("x"));
    EXPECT_FALSE(bQVWritePropertyListAtomically(path, bad.get(), 0600));
    EXPECT_EQ(sReadFile(path), before);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"kept.plist"});
}

TEST(SettingsFiles, WritabilityIsConfiguredOrAskedOfTheFileSystem)
{
    TemporaryFolder folder;
    SettingsScope scope(folder);
    CFOwned<CFMutableDictionaryRef> content(cfOneEntry(CFSTR("Key"), CFSTR("Value")));
    CFOwned<CFStringRef> adminPath(CreateAdminPListPathString(CFSTR("V4620"), CFSTR("Q")));

    QVPanekitSettings().adminFileWritable = 0;
    EXPECT_FALSE(IsAdminPListWritable(CFSTR("V4620"), CFSTR("Q")));
    EXPECT_FALSE(WriteDictionaryToPlistFile(content.get(), adminPath.get(), CFSTR("V4620"), CFSTR("Q")));
    EXPECT_EQ(access(sCF(adminPath.get()).c_str(), F_OK), -1);

    // Asked of the file system: an administrator file that belongs to someone else is not
    // ours to write, even for root.
    QVPanekitSettings().adminFileWritable = -1;
    EXPECT_TRUE(IsAdminPListWritable(CFSTR("V4620"), CFSTR("Q")));
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), adminPath.get(), CFSTR("V4620"), CFSTR("Q")));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(sCF(adminPath.get()).c_str(), 65534, 65534), 0);
        EXPECT_FALSE(IsAdminPListWritable(CFSTR("V4620"), CFSTR("Q")));
    }
    EXPECT_FALSE(IsUserPListWritable(nullptr, CFSTR("Q")));
}

TEST(SettingsFiles, DamagedFilesReadAsMissing)
{
    TemporaryFolder folder;
    SettingsScope scope(folder);
    CFOwned<CFStringRef> path(CreateUserPListPathString(CFSTR("V4620"), CFSTR("Q")));
    ASSERT_TRUE(bQVMakeParentFolders(sCF(path.get())));
    for (const char* text : {"<?xml version=\"1.0\"?><plist><dict><key>K</key>",
                             "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", ""}) {
        SCOPED_TRACE(text);
        vWriteFile(sCF(path.get()), text);
        CFOwned<CFMutableDictionaryRef> read(CreateUserPListDictionary(CFSTR("V4620"), CFSTR("Q")));
        EXPECT_FALSE(read);
    }
}
