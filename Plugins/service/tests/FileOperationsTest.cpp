// The writable test, the property-list write and the cancel-file write through the service,
// on a private temporary directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ServiceFixture.h"
#include "XPC/XPCArguments.h"
#include "XPC/XPCServiceClient.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Directory iteration has no defined order, so the names are sorted before they are compared with
// a list. Dot files are returned too, so a temporary file left behind under a hidden name also
// makes the comparison fail.
std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileOperationsTest : public ::testing::Test
{
protected:
    // Runs before each test body, so each test gets its own service and an empty dir_. A failed
    // ASSERT here makes gtest skip the body. outside_ lies beside dir_, not in it, so
    // entries(dir_) does not list it.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(bStartService(&service_, {}, &why)) << why;
        dir_ = service_.directory() + "/files";
        fs::create_directories(dir_);
        outside_ = service_.directory() + "/outside";
        writeFile(outside_, "outside\n");
        client_ = std::make_unique<XPCServiceClient>(service_.socketPath());
    }
    // EXPECT_TRUE records a call that got no reply but lets the test go on. A refusal is not such
    // a failure: there the call succeeds and the reply is "FALSE".
    std::string call(const char* selector, const std::string& argument)
    {
        std::string reply;
        EXPECT_TRUE(client_->bCall(selector, argument, &reply));
        return reply;
    }

    // Members are destroyed in reverse order of declaration, so client_ goes before the service it
    // is connected to.
    ServiceProcess service_;
    std::string dir_;
    std::string outside_;
    std::unique_ptr<XPCServiceClient> client_;
};

TEST_F(FileOperationsTest, WritableTestLeavesEverythingAsItWas)
{
    writeFile(dir_ + "/existing", "keep me");
    ASSERT_EQ(chmod((dir_ + "/existing").c_str(), 0600), 0);
    fs::create_symlink(outside_, dir_ + "/link");
    // The target of this link does not exist. Opening the link with O_CREAT would create it, which
    // the last check of the test would notice.
    fs::create_symlink(dir_ + "/absent-target", dir_ + "/dangling");
    // Fills the whole path, not the name, up to 255 bytes: with a dir_ of 30 bytes there are 224
    // letters, and 30 + 1 + 224 = 255. One more letter makes 256. dir_ must be shorter than 255
    // bytes, or the count wraps round.
    std::string longName(255 - dir_.size() - 1, 'n');

    struct Case
    {
        const char* name;
        std::string path;
        const char* reply;
    };
    // The embedded NUL case gives its length, 4, so that the bytes after the zero stay in the
    // string. Code that took the path as a C string would see only "/a" in a writable folder and
    // answer "TRUE".
    const Case kCases[] = {
        {"missing file in a writable folder", dir_ + "/new.plist", "TRUE"},
        {"existing file", dir_ + "/existing", "TRUE"},
        {"255 bytes", dir_ + "/" + longName, "TRUE"},
        {"256 bytes", dir_ + "/" + longName + "n", "FALSE"},
        {"planted symlink to a file", dir_ + "/link", "FALSE"},
        {"dangling symlink", dir_ + "/dangling", "FALSE"},
        {"relative path", "files/new.plist", "FALSE"},
        {"embedded NUL", dir_ + std::string("/a\0b", 4), "FALSE"},
        {"missing folder", dir_ + "/no/such/file", "FALSE"},
        {"empty", "", "FALSE"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(kXPCSelectorIsFilePathWritable, c.path), c.reply);
    }
    // The "TRUE" cases name two files that did not exist before. Neither may remain, so only the
    // three entries planted above are expected.
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"dangling", "existing", "link"}));
    EXPECT_EQ(readFile(dir_ + "/existing"), "keep me");
    struct stat st;
    ASSERT_EQ(stat((dir_ + "/existing").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(outside_), "outside\n");
    EXPECT_FALSE(fs::exists(dir_ + "/absent-target"));
}

TEST_F(FileOperationsTest, PlistWriteReplacesTheFileAtAnAbsoluteFileURL)
{
    // The name holds two characters of three UTF-8 bytes each. The file is compared byte for byte
    // below, so any re-encoding or reformatting of the text would show.
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>Name</key><string>\xE6\x97\xA5\xE6\x9C\xAC</string></dict></plist>\n";
    EXPECT_EQ(call(kXPCSelectorWriteDictionaryToPlist,
                   XPCMakePlistArgument("file://" + dir_ + "/new.plist", plist)),
              "TRUE");
    EXPECT_EQ(readFile(dir_ + "/new.plist"), plist);
    struct stat st;
    ASSERT_EQ(stat((dir_ + "/new.plist").c_str(), &st), 0);
    // 0666 without the bits of mask 002 is 0664.
    EXPECT_EQ(st.st_mode & 0777, 0664u) << "created under the mask 002";

    // An existing file keeps its mode; a percent-escaped name is decoded.
    writeFile(dir_ + "/private file.plist", "old");
    // 0600 differs from the 0664 of a newly created file, so the check below can tell a kept mode
    // from a fresh one.
    ASSERT_EQ(chmod((dir_ + "/private file.plist").c_str(), 0600), 0);
    EXPECT_EQ(call(kXPCSelectorWriteDictionaryToPlist,
                   XPCMakePlistArgument("file://" + dir_ + "/private%20file.plist", plist)),
              "TRUE");
    EXPECT_EQ(readFile(dir_ + "/private file.plist"), plist);
    ASSERT_EQ(stat((dir_ + "/private file.plist").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A planted symlink is replaced, never written through.
    fs::create_symlink(outside_, dir_ + "/link.plist");
    EXPECT_EQ(call(kXPCSelectorWriteDictionaryToPlist,
                   XPCMakePlistArgument("file://" + dir_ + "/link.plist", plist)),
              "TRUE");
    // The entry itself must have become a regular file. Had the write followed the link, the link
    // would still be there and outside_ would hold the plist.
    EXPECT_FALSE(fs::is_symlink(dir_ + "/link.plist"));
    EXPECT_EQ(readFile(outside_), "outside\n");
    EXPECT_EQ(entries(dir_),
              (std::vector<std::string>{"link.plist", "new.plist", "private file.plist"}))
        << "no temporary file is left";
}

TEST_F(FileOperationsTest, PlistWriteRefusesWhatIsNotAnAbsoluteFileURL)
{
    writeFile(dir_ + "/kept.plist", "old");
    struct Case
    {
        const char* name;
        std::string argument;
    };
    // Several of these arguments name the existing kept.plist in a form that is refused. Were one
    // accepted, the file would no longer read "old", so the check after the loop catches a write
    // even where the reply was "FALSE".
    const Case kCases[] = {
        {"bare path", XPCMakePlistArgument(dir_ + "/kept.plist", "new")},
        {"relative file URL", XPCMakePlistArgument("file:kept.plist", "new")},
        {"another scheme", XPCMakePlistArgument("http://127.0.0.1" + dir_ + "/kept.plist", "new")},
        {"folder URL", XPCMakePlistArgument("file://" + dir_ + "/", "new")},
        {"missing folder", XPCMakePlistArgument("file://" + dir_ + "/no/kept.plist", "new")},
        {"content that is not UTF-8",
         XPCMakePlistArgument("file://" + dir_ + "/kept.plist", "\xFF\xFE")},
        {"no marker", "file://" + dir_ + "/kept.plist"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(kXPCSelectorWriteDictionaryToPlist, c.argument), "FALSE");
    }
    EXPECT_EQ(readFile(dir_ + "/kept.plist"), "old");
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"kept.plist"}));
}

// The steps build on each other: the single byte from the first write must still be the whole
// content at the end. Had the refused call without a marker written as well, the file would hold
// two bytes.
TEST_F(FileOperationsTest, CancelFileWriteAppendsOneByteToAnExistingFileOnly)
{
    writeFile(dir_ + "/cancel", "");
    EXPECT_EQ(call(kXPCSelectorCancelFileWrite, XPCMakeCancelFileArgument(dir_ + "/cancel")),
              "TRUE");
    EXPECT_EQ(readFile(dir_ + "/cancel"), "\x01");
    // The write must not create its file: a path with nothing behind it is refused and stays
    // absent.
    EXPECT_EQ(call(kXPCSelectorCancelFileWrite, XPCMakeCancelFileArgument(dir_ + "/absent")),
              "FALSE");
    EXPECT_FALSE(fs::exists(dir_ + "/absent"));
    EXPECT_EQ(call(kXPCSelectorCancelFileWrite, dir_ + "/cancel"), "FALSE") << "no marker";
    EXPECT_EQ(readFile(dir_ + "/cancel"), "\x01");
}

TEST_F(FileOperationsTest, CancelFileIsNeverReachedThroughALink)
{
    fs::create_symlink(outside_, dir_ + "/cancel-link");
    fs::create_symlink(dir_ + "/absent-target", dir_ + "/dangling-link");
    // The command line asks only for help, which PdeSnmpGet answers with status 0 and without an
    // agent. A "FALSE" below therefore comes from the cancel file, not from a GET that failed.
    XPCSnmpGetRequest get;
    get.valueType = 2;
    get.cancelFlag = 0;
    get.commandLine = {"snmpget", "-h"};
    struct Case
    {
        const char* name;
        const char* selector;
        std::string argument;
    };
    // Changes the shared request on each call, but the argument is built at once, so each case
    // keeps its own path.
    auto getWithCancelFile = [&](const std::string& path) {
        get.cancelFilePath = path;
        return XPCMakeSnmpGetArgument(get);
    };
    const Case kCases[] = {
        {"write through a link to a file", kXPCSelectorCancelFileWrite,
         XPCMakeCancelFileArgument(dir_ + "/cancel-link")},
        {"GET whose cancel file is a link to a file", kXPCSelectorPdeSnmpGet,
         getWithCancelFile(dir_ + "/cancel-link")},
        {"GET whose cancel file is a dangling link", kXPCSelectorPdeSnmpGet,
         getWithCancelFile(dir_ + "/dangling-link")},
        {"write to a folder", kXPCSelectorCancelFileWrite, XPCMakeCancelFileArgument(dir_)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(c.selector, c.argument), "FALSE");
    }
    // One check for both links: nothing was added to the file behind the first, and nothing was
    // created behind the second.
    EXPECT_EQ(readFile(outside_), "outside\n");
    EXPECT_FALSE(fs::exists(dir_ + "/absent-target"));
}

// Does not use the fixture, because the mask has to be set while the service is being started. The
// callback returns an empty string to report success.
TEST(FileOperationsMode, CreatedFilesGetTheirModeAndTheServiceKeepsItsMask)
{
    ServiceProcess service;
    std::string why;
    ASSERT_TRUE(bStartService(&service, {}, &why, [] {
        // Under this mask a plain creation with 0666 would give 0600, so the 0664 expected below
        // cannot come about by chance.
        umask(077);
        return std::string();
    })) << why;
    XPCServiceClient client(service.socketPath());
    XPCSnmpGetRequest get;
    get.valueType = 2;
    get.cancelFlag = 0;
    get.cancelFilePath = service.directory() + "/cancel";
    get.commandLine = {"snmpget", "-h"};
    std::string reply;
    // This GET is what creates the cancel file whose mode is checked below. Its reply is not
    // looked at and is overwritten by the next call.
    ASSERT_TRUE(client.bCall(kXPCSelectorPdeSnmpGet, XPCMakeSnmpGetArgument(get), &reply));
    ASSERT_TRUE(client.bCall(kXPCSelectorIsFilePathWritable, service.directory() + "/probe",
                             &reply));
    EXPECT_EQ(reply, "TRUE");
    struct stat st;
    ASSERT_EQ(stat(get.cancelFilePath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    // The mask belongs to the whole process and is shared by its threads, so a request that
    // changed it would affect files created for other clients. It is read after both requests have
    // been served.
    EXPECT_EQ(iProcessUmask(service.pid()), 077) << "a request changed the service's mask";
}

}  // namespace
