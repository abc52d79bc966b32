// The shipped Tray bundle in panekit's harness, for its printer queries and carbon copy.

#include "TrayDataHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "AppKit/NSString.h"
#include "TrUtil.h"

std::string sCFText(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : "(none)";
}

std::string sShippedCustomInfoWithDebug(const std::string& debugBody)
{
    std::ifstream in(sTraySourcePath("Resources/V4620/CustomInfo.plist"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t key = text.find("<key>DEBUG</key>");
    size_t start = key == std::string::npos ? key : text.find("<dict>", key);
    size_t end = start == std::string::npos ? start : text.find("</dict>", start);
    EXPECT_NE(end, std::string::npos) << "the shipped Tray section has no DEBUG";
    if (end == std::string::npos)
        return text;
    return text.substr(0, start) + "<dict>" + debugBody + text.substr(end);
}

TrayDataHarness::TrayDataHarness(const TrayDataSetup& setup)
{
    if (!setup.customInfo.empty())
        std::ofstream(mFolder.modelFile("CustomInfo.plist"), std::ios::trunc) << setup.customInfo;
    QVHarnessFixture fixture = mFolder.fixture();
    fixture.device = setup.device;
    fixture.deviceSettings = setup.deviceSettings;
    fixture.queueOptions = setup.queueOptions;
    mHarness = std::make_unique<QVHarness>(fixture);
    if (setup.userFile)
        writeUserFile(setup.userFile);
    EXPECT_TRUE(mHarness->load("Tray"));
}

TrayDataHarness::~TrayDataHarness()
{
    EXPECT_EQ(mHarness->failures(), std::vector<std::string>());
    mHarness.reset();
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
    mFolder.writeUserFile(body);
}
