// The settings files: sanitised path parts, atomic writes with their modes, writability, what
// a damaged file reads as, the user's root and which files are the user's own.

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/QVPlistFile.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// A raw name and the single path part it has to become.
struct NameCase
{
    const char* name;
    std::string raw;
    std::string part;
};

// The rule works on bytes, not characters: the last letter of "My Q\xC3\xBC" is two bytes and
// becomes two underscores. Dots may stay inside a name, but a name of dots alone or an empty one
// becomes "_", so a part can't point to a parent folder or vanish from the path. Of 300 letters
// the first 128 remain.
const NameCase kNameCases[] = {
    {"plain name", "TestQueue", "TestQueue"},
    {"slashes cannot climb", "../etc/passwd", ".._etc_passwd"},
    {"only dots", "..", "_"},
    {"empty", "", "_"},
    {"spaces and UTF-8 bytes", "My Q\xC3\xBC", "My_Q__"},
    {"cut at 128 bytes", std::string(300, 'q'), std::string(128, 'q')},
};

// The mask drops the file type and keeps the permission bits. A missing file gives 0, which
// matches none of the modes expected below.
mode_t modeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The order is whatever readdir gives, so compare the result only with an empty list or a single
// name. A folder that can't be opened also gives an empty list.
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

// Points both roots into the test's folder and puts the whole configuration back at the end.
// Because all of it is saved, a test may also change the writable switches without undoing them.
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

// The caller owns the dictionary and has to release it. The callbacks retain key and value, so the
// dictionary doesn't depend on the caller keeping them.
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
    // The slashes and the space of the queue name become underscores, so the whole name stays one
    // file name inside the product's folder.
    CFOwned<CFStringRef> path(CreateUserPListPathString(CFSTR("V4620"), CFSTR("../../Evil Queue")));
    EXPECT_EQ(sCF(path.get()), folder.file("User") + "/V4620/.._.._Evil_Queue.plist");
}

TEST(SettingsFiles, WritesAtomicallyWithTheModeOfEachFile)
{
    TemporaryFolder folder;
    SettingsScope scope(folder);
    // A 1 answers the question of writability in advance, which leaves the modes as the subject of
    // this test.
    QVPanekitSettings().userFileWritable = 1;
    QVPanekitSettings().adminFileWritable = 1;
    CFOwned<CFMutableDictionaryRef> content(cfOneEntry(CFSTR("Key"), CFSTR("Value")));
    CFOwned<CFStringRef> userPath(CreateUserPListPathString(CFSTR("V4620"), CFSTR("Q")));
    CFOwned<CFStringRef> adminPath(CreateAdminPListPathString(CFSTR("V4620"), CFSTR("Q")));
    // The two calls differ only in the path, so it is the path that decides between the user's
    // private mode and the administrator's readable one.
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), userPath.get(), CFSTR("V4620"), CFSTR("Q")));
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), adminPath.get(), CFSTR("V4620"), CFSTR("Q")));
    EXPECT_EQ(modeOf(sCF(userPath.get())), 0600u);
    EXPECT_EQ(modeOf(sCF(adminPath.get())), 0644u);
    EXPECT_EQ(modeOf(folder.file("User/V4620")), 0700u);
    // Every user's print dialog reads the administrator's file.
    EXPECT_EQ(modeOf(folder.file("Admin/V4620")), 0755u);

    // A second write replaces the file whole and leaves no temporary file behind.
    CFDictionarySetValue(content.get(), CFSTR("Key"), CFSTR("Second"));
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), userPath.get(), CFSTR("V4620"), CFSTR("Q")));
    // The folder has to hold exactly this one name; a temporary file left beside it would make the
    // list longer.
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
    // A good file has to exist first, otherwise there would be nothing for the failed write to
    // keep.
    ASSERT_TRUE(bQVWritePropertyListAtomically(path, good.get(), 0600));
    std::string before = sReadFile(path);
    // A number key cannot be written as a property list.
    int one = 1;
    CFOwned<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberIntType, &one));
    // This dictionary also carries a valid new value, so a write that stopped halfway would show
    // up as changed content.
    CFOwned<CFMutableDictionaryRef> bad(cfOneEntry(CFSTR("Key"), CFSTR("New")));
    CFDictionarySetValue(bad.get(), number.get(), CFSTR("x"));
    EXPECT_FALSE(bQVWritePropertyListAtomically(path, bad.get(), 0600));
    EXPECT_EQ(sReadFile(path), before);
    // The failed write also has to clear away whatever it had started.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"kept.plist"});
}

TEST(SettingsFiles, WritabilityIsConfiguredOrAskedOfTheFileSystem)
{
    TemporaryFolder folder;
    SettingsScope scope(folder);
    CFOwned<CFMutableDictionaryRef> content(cfOneEntry(CFSTR("Key"), CFSTR("Value")));
    CFOwned<CFStringRef> adminPath(CreateAdminPListPathString(CFSTR("V4620"), CFSTR("Q")));

    // The switch has three states: 0 answers no, 1 answers yes and -1 asks the file system.
    QVPanekitSettings().adminFileWritable = 0;
    EXPECT_FALSE(IsAdminPListWritable(CFSTR("V4620"), CFSTR("Q")));
    EXPECT_FALSE(WriteDictionaryToPlistFile(content.get(), adminPath.get(), CFSTR("V4620"), CFSTR("Q")));
    // A refused write must not leave even an empty file behind.
    EXPECT_EQ(access(sCF(adminPath.get()).c_str(), F_OK), -1);

    // Asked of the file system: an administrator file that belongs to someone else is not
    // ours to write, even for root.
    QVPanekitSettings().adminFileWritable = -1;
    // The file doesn't exist yet at this point; a file that could be created counts as writable.
    EXPECT_TRUE(IsAdminPListWritable(CFSTR("V4620"), CFSTR("Q")));
    ASSERT_TRUE(WriteDictionaryToPlistFile(content.get(), adminPath.get(), CFSTR("V4620"), CFSTR("Q")));
    // Only root can give a file away, so other users skip this step. For root the permission bits
    // alone would allow the write, which shows that the owner is compared as well.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(sCF(adminPath.get()).c_str(), 65534, 65534), 0);
        EXPECT_FALSE(IsAdminPListWritable(CFSTR("V4620"), CFSTR("Q")));
    }
    // Without a product name the answer is no.
    EXPECT_FALSE(IsUserPListWritable(nullptr, CFSTR("Q")));
}

TEST(SettingsFiles, DamagedFilesReadAsMissing)
{
    TemporaryFolder folder;
    SettingsScope scope(folder);
    CFOwned<CFStringRef> path(CreateUserPListPathString(CFSTR("V4620"), CFSTR("Q")));
    // The folders are made first because the damaged files are written directly, not through the
    // settings code.
    ASSERT_TRUE(bQVMakeParentFolders(sCF(path.get())));
    // A document cut off in the middle, a valid property list whose root is an array instead of a
    // dictionary, and an empty file. All three have to read as null.
    for (const char* text : {"<?xml version=\"1.0\"?><plist><dict><key>K</key>",
                             "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", ""}) {
        SCOPED_TRACE(text);
        vWriteFile(sCF(path.get()), text);
        CFOwned<CFMutableDictionaryRef> read(CreateUserPListDictionary(CFSTR("V4620"), CFSTR("Q")));
        EXPECT_FALSE(read);
    }
}

namespace {

// Sets or unsets environment variables for one scope.
class EnvironmentScope
{
public:
    // A null value removes the variable. The old value is copied before the change, because setenv
    // may invalidate the pointer that getenv gave.
    void set(const char* name, const char* value)
    {
        const char* old = getenv(name);
        mSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentScope()
    {
        // Goes backwards so that a name set twice ends at its first saved value: after A, B, C the
        // saved values are A and B, and B is restored before A.
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    // No value means that the variable was unset, which is different from being set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

std::string sPasswordHome()
{
    // Looks up the effective user and gives an empty string when there is no entry or no home in
    // it.
    struct passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

struct RootCase
{
    const char* name;
    const char* xdgConfigHome; // NULL: unset
    const char* home;
    std::string root; // "<passwd>" stands for the password database's home
};

// The order is the base directory, then HOME with .config, then the password database's home with
// .config. A relative path is passed over as if the variable were unset.
const RootCase kRootCases[] = {
    {"the base-directory variable first", "/cfg", "/home/u", "/cfg/QUARVOVELSTIN/V4620"},
    {"then HOME", nullptr, "/home/u", "/home/u/.config/QUARVOVELSTIN/V4620"},
    {"a relative base directory is ignored", "cfg", "/home/u", "/home/u/.config/QUARVOVELSTIN/V4620"},
    {"neither: the password database, never /tmp", nullptr, nullptr,
     "<passwd>/.config/QUARVOVELSTIN/V4620"},
    {"a relative HOME is ignored", nullptr, "home", "<passwd>/.config/QUARVOVELSTIN/V4620"},
};

} // namespace

TEST(SettingsFiles, UserRootComesFromTheUsersOwnHome)
{
    // With an empty home the placeholder rows would expect a path starting at "/.config", so the
    // test stops here instead.
    ASSERT_FALSE(sPasswordHome().empty()) << "this user has no home in the password database";
    for (const RootCase& c : kRootCases) {
        SCOPED_TRACE(c.name);
        EnvironmentScope environment;
        // Cleared so that a value from the surrounding environment can't influence the result.
        environment.set("QV_USER_SETTINGS_ROOT", nullptr);
        environment.set("XDG_CONFIG_HOME", c.xdgConfigHome);
        environment.set("HOME", c.home);
        std::string expected = c.root;
        // Looking backwards from position 0 finds the placeholder only at the very start; 8 is its
        // length.
        if (expected.rfind("<passwd>", 0) == 0)
            expected = sPasswordHome() + expected.substr(8);
        EXPECT_EQ(sQVUserSettingsRoot(), expected);
    }
}

TEST(SettingsFiles, WithoutAnyHomeNoUserFileIsReadOrWritten)
{
    if (geteuid() != 0) {
        ADD_FAILURE() << "running as a user without a password entry needs root";
        return;
    }
    // Counts up from here until a user id has no entry in the password database.
    uid_t stranger = 54321;
    while (getpwuid(stranger))
        ++stranger;
    // Changed before the fork, so the child inherits the empty environment while the parent
    // restores its own at the end.
    EnvironmentScope environment;
    environment.set("QV_USER_SETTINGS_ROOT", nullptr);
    environment.set("XDG_CONFIG_HOME", nullptr);
    environment.set("HOME", nullptr);
    // Giving up root can't be taken back within a process, so a child does it and the test process
    // keeps its rights.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The group has to change before the user, since after setuid the child no longer has the
    // right to change its group. Each exit status from 10 to 13 names the step that failed.
    if (child == 0) {
        // Only plain calls in the child: it answers through its exit status.
        if (setgid(stranger) != 0 || setuid(stranger) != 0)
            _exit(10);
        // Configured as writable, yet the answer below still has to be no, because without a home
        // there is no path to write to.
        QVPanekitSettings().userFileWritable = 1;
        if (!sQVUserSettingsRoot().empty())
            _exit(11);
        if (CreateUserPListPathString(CFSTR("V4620"), CFSTR("Q")))
            _exit(12);
        if (IsUserPListWritable(CFSTR("V4620"), CFSTR("Q")))
            _exit(13);
        // Leaves without running destructors or exit handlers, which belong to the parent's test
        // run.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {

// What the test puts at the settings path before reading.
enum class Stand
{
    OwnFile,
    ForeignFile,
    ForeignFolder,
    Link,
    Folder,
};

// One arrangement, applied to both roots, with the answer expected from each reader.
struct ReadCase
{
    const char* name;
    Stand stand;
    bool userRead;
    bool adminRead; // the administrator's file belongs to the administrator, not the user
};

// Another owner stops only the user's file from being read. A link or a folder in place of the
// file stops both.
const ReadCase kReadCases[] = {
    {"the user's own file", Stand::OwnFile, true, true},
    {"a file of another user", Stand::ForeignFile, false, true},
    {"a file in another user's folder", Stand::ForeignFolder, false, true},
    {"a link at the path", Stand::Link, false, false},
    {"a folder at the path", Stand::Folder, false, false},
};

// A valid property list, so a refusal comes from where the file stands or whom it belongs to and
// not from its content.
const char kSettingsBody[] = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>K</key>"
                             "<string>V</string></dict></plist>";

} // namespace

TEST(SettingsFiles, OnlyFilesStandingWhereTheyShouldAreRead)
{
    if (geteuid() != 0) {
        ADD_FAILURE() << "giving files to another user needs root";
        return;
    }
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        SettingsScope scope(folder);
        for (const char* root : {"User", "Admin"}) {
            std::string path = folder.file(std::string(root) + "/V4620/Q.plist");
            ASSERT_TRUE(bQVMakeParentFolders(path));
            if (c.stand == Stand::Link) {
                // The link leads to a readable file with valid content outside the product's
                // folder, so the link itself is the only reason to refuse it.
                vWriteFile(folder.file(std::string(root) + ".plist"), kSettingsBody);
                ASSERT_EQ(symlink(folder.file(std::string(root) + ".plist").c_str(), path.c_str()), 0);
            } else if (c.stand == Stand::Folder) {
                ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
            } else {
                vWriteFile(path, kSettingsBody);
            }
            // Chooses what to give away: the file, the folder around it, or nothing for the other
            // arrangements. This happens last, after the file has been written.
            std::string owned = c.stand == Stand::ForeignFile     ? path
                                : c.stand == Stand::ForeignFolder ? folder.file(std::string(root) + "/V4620")
                                                                  : "";
            if (!owned.empty()) {
                ASSERT_EQ(chown(owned.c_str(), 65534, 65534), 0);
            }
        }
        CFOwned<CFMutableDictionaryRef> user(CreateUserPListDictionary(CFSTR("V4620"), CFSTR("Q")));
        CFOwned<CFDictionaryRef> admin(CreateAdminPListDictionary(CFSTR("V4620"), CFSTR("Q")));
        EXPECT_EQ(static_cast<bool>(user), c.userRead);
        EXPECT_EQ(static_cast<bool>(admin), c.adminRead);
    }
}

TEST(SettingsFiles, UserFileIsNeverWrittenIntoAnotherUsersFolder)
{
    if (geteuid() != 0) {
        ADD_FAILURE() << "giving a folder to another user needs root";
        return;
    }
    TemporaryFolder folder;
    SettingsScope scope(folder);
    // The configured yes must not override the check of the folder's owner.
    QVPanekitSettings().userFileWritable = 1;
    ASSERT_TRUE(bQVMakeParentFolders(folder.file("User/V4620/Q.plist")));
    // As root the test could still write into this folder, so file permissions wouldn't stop it;
    // the refusal has to come from comparing the owner.
    ASSERT_EQ(chown(folder.file("User/V4620").c_str(), 65534, 65534), 0);
    CFOwned<CFMutableDictionaryRef> content(cfOneEntry(CFSTR("SecureKey"), CFSTR("733363726574")));
    CFOwned<CFStringRef> path(CreateUserPListPathString(CFSTR("V4620"), CFSTR("Q")));
    EXPECT_FALSE(WriteDictionaryToPlistFile(content.get(), path.get(), CFSTR("V4620"), CFSTR("Q")));
    // The folder exists, so an empty list means that neither the file nor a temporary one was left
    // in it.
    EXPECT_TRUE(filesIn(folder.file("User/V4620")).empty());
}
