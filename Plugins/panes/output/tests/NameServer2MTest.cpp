// The name-server login 2M of the shipped bundle and the printer's web service: the DevAPI
// client's fake printer on 127.0.0.1 in Simulate mode. The dialog shows the screen cached in
// the administrator file unless the printer's renewal number changed, when it fetches the
// screen and caches it (not the number); without a cached number it shows its hint. Only the
// public-user box is kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppKit/NSImage.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "DevAPIPrinterFixture.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

constexpr int kPublicUser = 9802;
constexpr int kOK = 9811;
constexpr int kCancel = 9812;

// The cached screen: one string control, as the administrator dialog caches it.
std::string sCache(int flag, const char* name)
{
    return "<key>NameServerEnable</key><string>NameServer</string>"
           "<key>IntermediateFlag</key><integer>" +
           std::to_string(flag) +
           "</integer><key>IntermediateData</key><dict><key>language</key><string>en</string>"
           "<key>controlList</key><dict><key>arraySize</key><integer>1</integer>"
           "<key>control</key><array><dict><key>type</key><integer>1</integer>"
           "<key>customName</key><string>" +
           name +
           "</string><key>stringControl</key><dict><key>value</key><string></string>"
           "<key>max</key><integer>32</integer></dict></dict></array></dict></dict>";
}

const char kFreshScreen[] = "<Language>en</Language><ControlList><ArraySize>1</ArraySize>"
                            "<Control><CustomName>Fresh</CustomName><Type>1</Type>"
                            "</Control></ControlList>";

class NameServer2M : public ::testing::Test
{
protected:
    void load(const std::string& admin)
    {
        harness.reset();
        folder.writeAdminFile(admin.c_str());
        printer.vWriteSimulateEntry(folder.path() + "/Printers");
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants = {{"NameServer", "2M"}};
        fixture.adminFileWritable = 1;
        fixture.deviceSettings.webServicePort = printer.port();
        harness.reset(new QVHarness(fixture));
        ASSERT_TRUE(harness->load("Output"));
    }
    void TearDown() override
    {
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    QVSubWindow* dialog() { return harness->host()->subWindow("NameServer"); }
    // The texts of the views the dialog generated (shown, outside its control table), from
    // the top, as the user sees them while the dialog is open.
    static std::vector<std::string> stGenerated(QVSubWindow* window)
    {
        std::vector<std::string> texts;
        for (NSView* view : window->window()->contentView()->subviews()) {
            NSTextField* field = dynamic_cast<NSTextField*>(view);
            if (field && view->tag() == 0 && !view->isHidden())
                texts.push_back(NSStringToUTF8(field->stringValue()));
        }
        return texts;
    }
    // Opens the login from the pane; what it showed, and the hint's state.
    std::vector<std::string> showOnce(bool* hintShown = nullptr)
    {
        std::vector<std::string> shown;
        harness->onModal("NameServer", [&](QVHarnessModal& dialog) {
            shown = stGenerated(dialog.window());
            for (NSView* view : dialog.window()->window()->contentView()->subviews()) {
                NSImageView* icon = dynamic_cast<NSImageView*>(view);
                if (icon && hintShown)
                    *hintShown = !icon->isHidden() && icon->image();
            }
            dialog.click(kCancel);
        });
        EXPECT_EQ(dialog()->willShow(nullptr, false), kQVWillShowCancel);
        return shown;
    }
    std::string cachedName() const
    {
        CFOwned<CFDictionaryRef> file(harness->copyAdminFile());
        CFTypeRef data = file ? CFDictionaryGetValue(file.get(), CFSTR("IntermediateData")) : nullptr;
        std::string text = data ? NSDescriptionToUTF8(data) : "<none>";
        for (const char* name : {"Cached", "Fresh"})
            if (text.find(name) != std::string::npos)
                return name;
        return text;
    }
    std::string cachedFlag() const
    {
        CFOwned<CFDictionaryRef> file(harness->copyAdminFile());
        CFTypeRef flag = file ? CFDictionaryGetValue(file.get(), CFSTR("IntermediateFlag")) : nullptr;
        return flag ? NSDescriptionToUTF8(flag) : "<none>";
    }

    OutputHarnessFolder folder;
    DevAPIPrinterFixture printer;
    std::unique_ptr<QVHarness> harness;
};

struct ScreenCase
{
    const char* name;
    int renewal;
    bool down;
    const char* failing;  // an operation the printer refuses
    const char* authType; // the printer's
    const char* shown;    // the generated label ("" none)
    bool fetched;
    const char* cached;   // the cache afterwards
};

const ScreenCase kScreenCases[] = {
    {"same number: the cache, nothing fetched", 7, false, nullptr, "MiddleServer", "Cached",
     false, "Cached"},
    {"new number: the printer's screen, cached", 8, false, nullptr, "MiddleServer", "Fresh", true,
     "Fresh"},
    {"printer down: the cache", 8, true, nullptr, "MiddleServer", "Cached", false, "Cached"},
    {"no name server on the printer any more: no screen", 8, false, nullptr, "Device", "", false,
     "Cached"},
    // Last: the printer keeps refusing from here on.
    {"screen refused: the cache", 8, false, "AppReqGetMiddleServerSetting", "MiddleServer",
     "Cached", true, "Cached"},
};

} // namespace

TEST_F(NameServer2M, ScreenComesFromTheCacheUnlessThePrinterRenewedIt)
{
    for (const ScreenCase& c : kScreenCases) {
        SCOPED_TRACE(c.name);
        printer.setRenewal(c.renewal);
        printer.setDown(c.down);
        printer.setAuthType(c.authType);
        printer.setScreen(kFreshScreen);
        if (c.failing)
            printer.failOperation(c.failing);
        printer.clearLog();
        load(sCache(7, "Cached"));
        std::vector<std::string> shown = showOnce();
        std::vector<std::string> expected;
        if (*c.shown)
            expected = {c.shown, ""};
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(!printer.body("AppReqGetMiddleServerSetting").empty(), c.fetched);
        EXPECT_EQ(cachedName(), c.cached);
        // The renewal number is the administrator dialog's to keep.
        EXPECT_EQ(cachedFlag(), "7");
        // Closing removes what was generated.
        EXPECT_TRUE(stGenerated(dialog()).empty());
    }
}

TEST_F(NameServer2M, WithoutACachedNumberTheHintShowsAndThePrinterIsNotAsked)
{
    load("<key>NameServerEnable</key><string>NameServer</string>");
    printer.clearLog();
    bool hint = false;
    std::vector<std::string> shown = showOnce(&hint);
    EXPECT_TRUE(hint);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "The printer cannot be reached. The name server's login screen cannot be updated.");
    EXPECT_TRUE(printer.operations().empty());
}

TEST_F(NameServer2M, ShowingTwiceBuildsTheScreenAnewAndKeepsOnlyThePublicUser)
{
    printer.setRenewal(7);
    load(sCache(7, "Cached"));
    EXPECT_EQ(showOnce(), (std::vector<std::string>{"Cached", ""}));
    harness->onModal("NameServer", [](QVHarnessModal& dialog) {
        std::vector<std::string> shown = stGenerated(dialog.window());
        EXPECT_EQ(shown, (std::vector<std::string>{"Cached", ""}));
        // What the user enters into the generated field goes nowhere.
        for (NSView* view : dialog.window()->window()->contentView()->subviews()) {
            NSTextField* field = dynamic_cast<NSTextField*>(view);
            if (field && field->isEditable() && view->tag() == 0 && !view->isHidden())
                field->setStringValue(CFSTR("typed-into-the-screen"));
        }
        dialog.click(kPublicUser);
        dialog.click(kOK);
    });
    EXPECT_EQ(dialog()->willShow(nullptr, false), kQVWillShowOK);
    EXPECT_EQ(harness->printSetting("NameServerPublic"), "True");
    EXPECT_EQ(harness->exportOptions().find("typed-into-the-screen"), std::string::npos);
    std::vector<std::pair<std::string, std::string>> rows = harness->summaryOf(dialog());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first.substr(rows[0].first.find_first_not_of(' ')), "Public User");
    EXPECT_EQ(rows[0].second, "True");
    CFOwned<CFDictionaryRef> user(harness->copyUserFile());
    ASSERT_TRUE(user);
    EXPECT_EQ(NSDescriptionToUTF8(user.get()).find("typed-into-the-screen"), std::string::npos);

    // Nothing while the name server is off.
    load(sCache(7, "Cached").substr(std::string("<key>NameServerEnable</key><string>NameServer"
                                                "</string>")
                                        .size()));
    EXPECT_TRUE(harness->summaryOf(dialog()).empty());
}
