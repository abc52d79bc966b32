// The constraint engine's test plug-in in panekit's harness.

#include "TrayEngineHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppKit/NSString.h"
#include "panekit/QVConstraintHelp.h"

namespace fs = std::filesystem;

// Runs the TrayEngine test plug-in in a QVHarness over a private folder, with a fixture PPD and a
// minimal custom-information file. The folder is filled before the harness is created, and the
// plug-in is loaded last; block, dialogs and controls are then reached through the harness's host.
// Tests build or install a help table first and then show the tray list, whose controls they
// inspect from inside the dialog.
std::string sTrayText(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : "(none)";
}

TrayEngineHarness::TrayEngineHarness(const char* ppdName)
{
    char pattern[] = "/tmp/TrayEngineHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    std::string plist = mPath + "/Printers/QUARVOVELSTIN/V4620/Plist";
    fs::create_directories(plist);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // harness starts.
    std::ofstream(plist + "/CustomInfo.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>Tray</key><dict><key>MIB</key><dict/></dict></dict></plist>\n";
    QVHarnessFixture fixture;
    fixture.ppdPath = std::string(QV_TRAY_FIXTURES) + "/" + ppdName;
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.queueName = "TrayQueue";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    mHarness = std::make_unique<QVHarness>(fixture);
    EXPECT_TRUE(mHarness->load("TrayEngine"));
}

TrayEngineHarness::~TrayEngineHarness()
{
    // Failures are read while the harness still exists; the folder is removed only once the
    // harness is gone.
    EXPECT_EQ(mHarness->failures(), std::vector<std::string>());
    mHarness.reset();
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

_TrayPluginContextBlock& TrayEngineHarness::block() const
{
    return *static_cast<_TrayPluginContextBlock*>(
        mHarness->host()->mainPane()->mmPluginData->pluginContext);
}

QVSubWindow* TrayEngineHarness::trayList() const
{
    return mHarness->host()->subWindow("TrayList");
}

QVSubWindow* TrayEngineHarness::carbonCopy() const
{
    return mHarness->host()->subWindow("CarbonCopy");
}

PDEControlDataRef TrayEngineHarness::control(QVPaneObject* object, int controlID) const
{
    return PDEControlDataGetByID(object->mmCTLtableRef, controlID);
}

void TrayEngineHarness::showTrayList(int32_t tray, const QVModalScript& script)
{
    // The tray has to be chosen before willShow, since the dialog opens on selectedItem.
    block().selectedItem = tray;
    mHarness->onModal("TrayList", [script](QVHarnessModal& dialog) {
        // Called without a check, so script must not be empty.
        script(dialog);
        dialog.close(true);
    });
    trayList()->willShow(nullptr, false);
}

const CSTHelpTable* TrayEngineHarness::buildPPDTable()
{
    // A failed build is recorded without stopping the test, so callers check the returned pointer
    // for null.
    EXPECT_EQ(PDECoreCreateCSTHelpTableArgument(session(), 1), 0);
    return PDECoreGetCSTHelpTablePtrArgument(session(), 0);
}
