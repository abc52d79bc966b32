// The Tonecraft plug-in in panekit's harness.

#include "TonecraftHarnessFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppKit/NSString.h"
#include "CoreFoundation/CoreFoundation.h"
#include "common/CFUtility.h"

namespace fs = std::filesystem;

// Gives the Tonecraft tests a temporary data and settings tree, with the helpers that change it
// and read results back. The folder's constructor lays down the custom-information file,
// editSection() and writeUserFile() change files inside the tree, and fixture() hands the same
// paths to a QVHarness. After a run, vUserFileProfiles() reads what the user file holds and
// vExpectNoHarnessFailures() turns recorded failures into test failures. The tree is removed with
// the folder object, so the folder has to outlive a harness built on it.
std::string sTonecraftSourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

CFPropertyListRef cfTonecraftCreatePlist(const std::string& xml)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" +
                             xml + "</plist>";
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                         static_cast<CFIndex>(text.size())));
    // Mutable containers let a caller change nested dictionaries and arrays in place. With no
    // error argument, a parse failure shows only as the NULL result.
    return CFPropertyListCreateWithData(nullptr, data.get(), kCFPropertyListMutableContainers,
                                        nullptr, nullptr);
}

// Compared whole and in order, so the spaces count: settings are indented by four and their values
// by eight. Photo and Graphics have an empty value, while the value of Text is four spaces.
const SummaryLines kQuality1MSummary = {
    {"Quality Adjustment", ""},
    {"Text", "    "},
    {"    Color Matching", "        Auto"},
    {"    Pure Black", "        Auto"},
    {"    Screen", "        Auto"},
    {"Photo", ""},
    {"    Color Matching", "        Auto"},
    {"    Pure Black", "        Auto"},
    {"    Screen", "        Auto"},
    {"    Smoothing", "        Standard"},
    {"Graphics", ""},
    {"    Color Setting", "        Auto"},
    {"    Smoothing", "        Standard"},
};

std::vector<std::string> vUserFileProfiles(const QVHarness& harness, const char* type,
                                           const char* array)
{
    std::vector<std::string> strings;
    CFOwned<CFDictionaryRef> file(harness.copyUserFile());
    CFOwned<CFStringRef> typeKey(NSStringCreateWithUTF8(type));
    CFOwned<CFStringRef> arrayKey(NSStringCreateWithUTF8(array));
    CFDictionaryRef list = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(file.get(), CFSTR("IQ-ProfileList"), kQVTypeDictionary));
    CFDictionaryRef table = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(list, typeKey.get(), kQVTypeDictionary));
    CFArrayRef values = static_cast<CFArrayRef>(
        CFDictionaryGetValueWithType(table, arrayKey.get(), kQVTypeArray));
    // The list, table and array are borrowed from file, so their strings are copied out while file
    // still owns them. A NULL array skips the loop.
    for (CFIndex i = 0; values && i < CFArrayGetCount(values); ++i)
        strings.push_back(NSDescriptionToUTF8(CFArrayGetValueAtIndex(values, i)));
    return strings;
}

void vExpectNoHarnessFailures(const QVHarness& harness)
{
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
}

TonecraftHarnessFolder::TonecraftHarnessFolder()
{
    // mkdtemp writes the final name over the Xs, which needs a writable array rather than a string
    // constant.
    char pattern[] = "/tmp/TonecraftHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    const std::string plist = mPath + "/Printers/QUARVOVELSTIN/V4620/Plist";
    // copy_file creates no parent folders, so the whole path must exist first.
    fs::create_directories(plist);
    fs::copy_file(sTonecraftSourcePath("Resources/V4620/CustomInfo.plist"),
                  plist + "/CustomInfo.plist");
}

TonecraftHarnessFolder::~TonecraftHarnessFolder()
{
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

QVHarnessFixture TonecraftHarnessFolder::fixture(const std::string& variant) const
{
    QVHarnessFixture fixture;
    fixture.ppdPath = sTonecraftSourcePath("Resources/V4620/V4620.ppd");
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    // An empty name is left out of the map instead of being stored, which lets the harness fall
    // back to the first variant.
    if (!variant.empty())
        fixture.activeVariants["Main"] = variant;
    return fixture;
}

std::string TonecraftHarnessFolder::pictureFolder() const
{
    std::string folder = mPath + "/Printers/QUARVOVELSTIN/V4620/Resources/Tonecraft";
    fs::create_directories(folder);
    return folder;
}

// The ASSERT macros return from this function only: the test is marked as failed, but its caller
// goes on.
void TonecraftHarnessFolder::editSection(
    const std::function<void(CFMutableDictionaryRef section)>& edit) const
{
    const std::string path = mPath + "/Printers/QUARVOVELSTIN/V4620/Plist/CustomInfo.plist";
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                         static_cast<CFIndex>(text.size())));
    CFOwned<CFPropertyListRef> file(CFPropertyListCreateWithData(
        nullptr, data.get(), kCFPropertyListMutableContainers, nullptr, nullptr));
    ASSERT_TRUE(file);
    // Casting away const relies on the mutable-containers option above. The section is borrowed
    // from file, so an edit to it is an edit to the whole list that is written below.
    CFMutableDictionaryRef section = static_cast<CFMutableDictionaryRef>(const_cast<void*>(
        CFDictionaryGetValue(static_cast<CFDictionaryRef>(file.get()), CFSTR("Tonecraft"))));
    ASSERT_NE(section, nullptr);
    edit(section);
    CFOwned<CFDataRef> written(CFPropertyListCreateXMLData(nullptr, file.get()));
    ASSERT_TRUE(written);
    // The temporary stream is closed at the end of this statement, so the new content is on file
    // when the method returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(CFDataGetBytePtr(written.get())),
               CFDataGetLength(written.get()));
}

void TonecraftHarnessFolder::writeUserFile(const std::string& body) const
{
    const std::string dir = mPath + "/User/V4620";
    fs::create_directories(dir);
    chmod(dir.c_str(), 0700);
    const std::string path = dir + "/TestQueue.plist";
    // Truncating replaces an earlier user file completely, so a test can call this again to start
    // over.
    std::ofstream(path, std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
    // Set explicitly, so that the mode does not depend on the umask of the test run.
    chmod(path.c_str(), 0600);
}
