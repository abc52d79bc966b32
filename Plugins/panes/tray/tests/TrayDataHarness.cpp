// The shipped Tray bundle in panekit's harness, for its printer queries and carbon copy.

#include "TrayDataHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppKit/NSString.h"
#include "TrUtil.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

// Builds a private folder with the shipped V4620 property lists, runs the Tray plug-in from it in
// a QVHarness, and gives tests its context block, dialogs and user settings file. The constructor
// lays out the folder first, then creates the harness, writes any user file, and loads the plug-in
// last. The accessors go through the harness's host and the loaded main pane, so they rely on that
// load having worked. On destruction, failures the harness collected fail the test before the
// folder goes.
std::string sTraySourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

// A null string becomes "(none)", so a test can tell a missing value from an empty one.
std::string sCFText(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : "(none)";
}

// Splices text rather than parsing the property list: the cut runs from the first <dict> after the
// DEBUG key to the first </dict> after that, so it relies on that dictionary holding no nested
// one.
std::string sShippedCustomInfoWithDebug(const std::string& debugBody)
{
    std::ifstream in(sTraySourcePath("Resources/V4620/CustomInfo.plist"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t key = text.find("<key>DEBUG</key>");
    // A failed search passes npos on to the next step, so the single check on end covers all
    // three.
    size_t start = key == std::string::npos ? key : text.find("<dict>", key);
    size_t end = start == std::string::npos ? start : text.find("</dict>", start);
    EXPECT_NE(end, std::string::npos) << "the shipped Tray section has no DEBUG";
    if (end == std::string::npos)
        return text;
    // The tail from end still begins with </dict>, which is why only the opening tag is written
    // anew.
    return text.substr(0, start) + "<dict>" + debugBody + text.substr(end);
}

TrayDataHarness::TrayDataHarness(const TrayDataSetup& setup)
{
    // mkdtemp replaces the six X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/TrayDataHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    std::string plist = mPath + "/Printers/QUARVOVELSTIN/V4620/Plist";
    fs::create_directories(plist);
    fs::copy_file(sTraySourcePath("Resources/V4620/FilterCustomize.plist"),
                  plist + "/FilterCustomize.plist");
    if (setup.customInfo.empty())
        fs::copy_file(sTraySourcePath("Resources/V4620/CustomInfo.plist"),
                      plist + "/CustomInfo.plist");
    else
        std::ofstream(plist + "/CustomInfo.plist") << setup.customInfo;
    QVHarnessFixture fixture;
    fixture.ppdPath = sTraySourcePath("Resources/V4620/V4620.ppd");
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.queueName = "TrayQueue";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    fixture.device = setup.device;
    fixture.deviceSettings = setup.deviceSettings;
    fixture.queueOptions = setup.queueOptions;
    mHarness = std::make_unique<QVHarness>(fixture);
    // Goes before load, so that the plug-in starts with these settings already on disk.
    if (setup.userFile)
        writeUserFile(setup.userFile);
    EXPECT_TRUE(mHarness->load("Tray"));
}

TrayDataHarness::~TrayDataHarness()
{
    EXPECT_EQ(mHarness->failures(), std::vector<std::string>());
    mHarness.reset();
    // With an error_code, remove_all reports trouble there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

_TrayPluginContextBlock& TrayDataHarness::block() const
{
    return *static_cast<_TrayPluginContextBlock*>(
        mHarness->host()->mainPane()->mmPluginData->pluginContext);
}

QVSubWindow* TrayDataHarness::trayList() const
{
    return mHarness->host()->subWindow("TrayList");
}

QVSubWindow* TrayDataHarness::carbonCopy() const
{
    return mHarness->host()->subWindow("CarbonCopy");
}

PDEControlDataRef TrayDataHarness::control(QVPaneObject* object, int controlID) const
{
    return PDEControlDataGetByID(object->mmCTLtableRef, controlID);
}

void TrayDataHarness::query(const QVModalScript& afterQuery)
{
    // The script is registered before willShow, which runs the dialog; afterQuery is captured by
    // value.
    mHarness->onModal("TrayList", [afterQuery](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.click(3003));
        if (afterQuery)
            afterQuery(dialog);
        dialog.close(true);
    });
    EXPECT_EQ(trayList()->willShow(nullptr, false), 1);
}

std::string TrayDataHarness::trayValue(int64_t tray, FourCharCode code) const
{
    return sCFText(TrUtilGetTrayKey(&block().trayContext, tray, code));
}

CFDictionaryRef TrayDataHarness::copyUserFile() const
{
    return mHarness->copyUserFile();
}

void TrayDataHarness::writeUserFile(const std::string& body) const
{
    // The shipped PPD's product and the fixture's queue, also before the plug-in has loaded.
    CFOwned<CFStringRef> path(CreateUserPListPathString(CFSTR("V4620"), CFSTR("TrayQueue")));
    std::string file = sCFText(path.get());
    // An ofstream creates the file but not its folders.
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}
