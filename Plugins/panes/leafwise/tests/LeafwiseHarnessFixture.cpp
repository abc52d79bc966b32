// The Leafwise plug-in in panekit's harness.

#include "LeafwiseHarnessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"

namespace fs = std::filesystem;

namespace {

// Builds a scratch copy of the printer model's data, writes property lists into it as XML text,
// and turns stored settings back into plain strings. A test takes its paths from a folder object's
// fixture(), so that object has to outlive the harness that works in them. Stored lists are
// composed from the inside out: row columns, then one list, then the array that goes into the user
// settings file. Reading back checks strings, arrays and list entries by type and gives empty
// results for what is absent.
std::string sSource(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

// Values enter the markup as they are, so they must already be valid XML text.
std::string sArray(const std::vector<std::string>& values)
{
    std::string array = "<array>";
    for (const std::string& value : values)
        array += "<string>" + value + "</string>";
    return array + "</array>";
}

// Null or a value that is no array gives an empty vector. An element that is no string becomes ""
// and keeps its position, so columns still line up by row.
std::vector<std::string> vStrings(CFTypeRef value)
{
    std::vector<std::string> out;
    if (!value || CFGetTypeID(value) != CFArrayGetTypeID())
        return out;
    auto array = static_cast<CFArrayRef>(value);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
        out.push_back(sLeafwiseText(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
    return out;
}

} // namespace

// Callers cast dictionary values to CFStringRef unchecked, so the real type is tested here; null
// and other types give "".
std::string sLeafwiseText(CFStringRef text)
{
    return text && CFGetTypeID(text) == CFStringGetTypeID() ? NSStringToUTF8(text) : "";
}

void vExpectNoHarnessFailures(const QVHarness& harness)
{
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
}

LeafwiseHarnessFolder::LeafwiseHarnessFolder()
{
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/LeafwiseHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    const std::string model = mPath + "/Printers/QUARVOVELSTIN/V4620";
    // copy_file creates no folders, so the Plist folder must exist first; this also makes the
    // parent the recursive copy needs.
    fs::create_directories(model + "/Plist");
    fs::copy_file(sSource("Resources/V4620/CustomInfo.plist"), model + "/Plist/CustomInfo.plist");
    fs::copy(sSource("Resources/V4620/Resources"), model + "/Resources",
             fs::copy_options::recursive);
}

LeafwiseHarnessFolder::~LeafwiseHarnessFolder()
{
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

QVHarnessFixture LeafwiseHarnessFolder::fixture() const
{
    QVHarnessFixture fixture;
    fixture.ppdPath = sSource("Resources/V4620/V4620.ppd");
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    // writeUserFile names its file after this queue, so the two must change together.
    fixture.queueName = "LeafwiseQueue";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    return fixture;
}

void LeafwiseHarnessFolder::writeUserFile(const std::string& body) const
{
    const std::string folder = mPath + "/User/V4620";
    fs::create_directories(folder);
    // Opening truncates an earlier file, and the temporary stream is closed at the end of the
    // statement, before a caller can read it.
    std::ofstream(folder + "/LeafwiseQueue.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

void LeafwiseHarnessFolder::writeCustomInfoLeafwise(const std::string& body) const
{
    // The file is rewritten as a whole, so the other sections of the copied one go too.
    std::ofstream(mPath + "/Printers/QUARVOVELSTIN/V4620/Plist/CustomInfo.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>Leafwise</key><dict>"
        << body << "</dict></dict></plist>\n";
}

std::string sStoredList(const std::string& name, const std::vector<StoredRow>& rows,
                        const std::string& punchOption, const std::string& stapleOption)
{
    // The rows are turned into columns: index i in each array belongs to row i, so all five must
    // get one entry per row.
    std::vector<std::string> pages, types, staples, punches, empty;
    for (const StoredRow& row : rows) {
        pages.push_back(row.pages);
        types.push_back(row.printType);
        staples.push_back(row.staple);
        punches.push_back(row.punch);
        empty.push_back("");
    }
    std::string list = "<dict><key>PP-Name</key><string>" + name + "</string>";
    if (!punchOption.empty())
        list += "<key>PP-PunchOfDlg</key><string>" + punchOption + "</string>";
    if (!stapleOption.empty())
        list += "<key>PP-StapleOfDlg</key><string>" + stapleOption + "</string>";
    list += "<key>PP-PageNumber</key>" + sArray(pages) + "<key>PP-PrintTypeValue</key>" +
            sArray(types) + "<key>PP-StapleValue</key>" + sArray(staples) +
            "<key>PP-PunchValue</key>" + sArray(punches) + "<key>PP-InputSlotValue</key>" +
            sArray(empty) + "</dict>";
    return list;
}

std::string sStoredLists(const std::vector<std::string>& lists)
{
    std::string array = "<key>PP-Array</key><array>";
    for (const std::string& list : lists)
        array += list;
    return array + "</array>";
}

StoredLists stReadStoredLists(const QVHarness& harness)
{
    StoredLists stored;
    CFOwned<CFDictionaryRef> file(harness.copyUserFile());
    if (!file)
        return stored;
    stored.select = sLeafwiseText(
        static_cast<CFStringRef>(CFDictionaryGetValue(file.get(), CFSTR("PP-Select"))));
    CFTypeRef lists = CFDictionaryGetValue(file.get(), CFSTR("PP-Array"));
    if (!lists || CFGetTypeID(lists) != CFArrayGetTypeID())
        return stored;
    auto array = static_cast<CFArrayRef>(lists);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
        auto list = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(array, i));
        // An entry that is no dictionary is skipped in all the vectors alike, so they stay
        // parallel, but later lists then have a lower index than in the file.
        if (CFGetTypeID(list) != CFDictionaryGetTypeID())
            continue;
        auto text = [&](CFStringRef key) {
            return sLeafwiseText(static_cast<CFStringRef>(CFDictionaryGetValue(list, key)));
        };
        stored.names.push_back(text(CFSTR("PP-Name")));
        stored.punchOptions.push_back(text(CFSTR("PP-PunchOfDlg")));
        stored.stapleOptions.push_back(text(CFSTR("PP-StapleOfDlg")));
        stored.pages.push_back(vStrings(CFDictionaryGetValue(list, CFSTR("PP-PageNumber"))));
        stored.printTypes.push_back(
            vStrings(CFDictionaryGetValue(list, CFSTR("PP-PrintTypeValue"))));
    }
    return stored;
}

// The reference is to the live block behind the main pane, not a copy, so it is valid only while
// the harness keeps that pane.
_LeafWisePluginContextBlock& LeafwiseBlock(const QVHarness& harness)
{
    return *static_cast<_LeafWisePluginContextBlock*>(
        harness.host()->mainPane()->mmPluginData->pluginContext);
}
