// The administrator dialog 2M and the printer's web service: the DevAPI client's fake printer
// on 127.0.0.1 in Simulate mode (the real ping tool checks that it can be reached). On show the
// dialog asks whether the service answers, Acquire Info takes the printer's authentication
// type and encryption word, and OK refreshes the name-server screen cached in the
// administrator file when the printer's renewal number changed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "AppKit/NSImage.h"
#include "AppKit/NSString.h"
#include "DevAPIPrinterFixture.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

// Runs the administrator dialog against a fake printer and checks both sides: what the dialog
// shows and stores, and which requests the printer received. A test prepares the administrator
// file and the printer, then load() builds a harness whose web service port is the fake's. show()
// registers a script that plays the user and opens the dialog; it returns 1 after OK and 2 after
// Cancel. The printer's log grows across shows, so a test clears it before it checks a single one.
constexpr int kOK = 9201;
constexpr int kCancel = 9202;
constexpr int kNameServer = 12017;
constexpr int kHintIcon = 12018;
constexpr int kHintText = 12019;
constexpr int kEncryption = 12012;
constexpr int kPassword = 12013;
constexpr int kAcquireInfo = 12030;

const char kScreen[] = "<Language>en</Language><ControlList><ArraySize>1</ArraySize><Control>"
                       "<CustomName>User</CustomName><Type>1</Type></Control></ControlList>";

class AdminDevAPI : public ::testing::Test
{
protected:
    // The name-server dialog 2M is the login the screen is cached for; dynamicLogin false
    // makes the 1M the active login.
    void load(bool dynamicLogin = true)
    {
        // The old harness goes first, so the new simulate entry is written while none is alive and
        // two never exist side by side.
        harness.reset();
        printer.vWriteSimulateEntry(folder.path() + "/Printers");
        QVHarnessFixture fixture = folder.fixture();
        fixture.activeVariants = {{"Admin", "2M"}, {"NameServer", dynamicLogin ? "2M" : "1M"}};
        fixture.adminFileWritable = 1;
        // Sends the dialog's requests to the fake printer's own port.
        fixture.deviceSettings.webServicePort = printer.port();
        harness.reset(new QVHarness(fixture));
        ASSERT_TRUE(harness->load("Output"));
    }
    void TearDown() override
    {
        // Problems the harness noted on its own fail the test as well, even when each expectation
        // held.
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    int show(QVModalScript script)
    {
        // The script must be in place before willShow, which runs the dialog and returns only once
        // it has closed.
        harness->onModal("Admin", std::move(script));
        return harness->host()->subWindow("Admin")->willShow(nullptr, false);
    }
    std::string fileNumber(const char* key) const
    {
        CFOwned<CFDictionaryRef> file(harness->copyAdminFile());
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
        CFTypeRef value = file ? CFDictionaryGetValue(file.get(), name.get()) : nullptr;
        return value ? NSDescriptionToUTF8(value) : "<none>";
    }
    bool bCached() const
    {
        // Only the key's presence counts; an empty dictionary is a cached screen too.
        CFOwned<CFDictionaryRef> file(harness->copyAdminFile());
        return file && CFDictionaryContainsKey(file.get(), CFSTR("IntermediateData"));
    }
    // An empty body stands for a request that was not made.
    bool bAsked(const char* request) const { return !printer.body(request).empty(); }

    OutputHarnessFolder folder;
    DevAPIPrinterFixture printer;
    std::unique_ptr<QVHarness> harness;
};

// A view that is not in the window counts as hidden.
bool bShown(QVHarnessModal& dialog, int tag)
{
    NSView* view = pOutputView(dialog.window(), tag);
    return view && !view->isHidden();
}

} // namespace

TEST_F(AdminDevAPI, ShowAsksWhetherThePrinterAnswers)
{
    folder.writeAdminFile("<key>NameServerEnable</key><string>NameServer</string>");
    load();
    show([&](QVHarnessModal& dialog) {
        EXPECT_TRUE(bOutputEnabled(dialog.window(), kAcquireInfo));
        EXPECT_FALSE(bShown(dialog, kHintIcon));
        EXPECT_FALSE(bShown(dialog, kHintText));
        dialog.click(kCancel);
    });
    // One show makes exactly one request, and Cancel adds none.
    EXPECT_EQ(printer.operations(), std::vector<std::string>{"Description"});

    // Down: Acquire Info is locked, and with the name server chosen the caution hint shows.
    printer.setDown(true);
    // The same harness is shown again without a new load, so the changed state proves that the
    // printer is asked on each show.
    show([&](QVHarnessModal& dialog) {
        EXPECT_FALSE(bOutputEnabled(dialog.window(), kAcquireInfo));
        ASSERT_TRUE(bShown(dialog, kHintIcon));
        EXPECT_NE(dynamic_cast<NSImageView*>(pOutputView(dialog.window(), kHintIcon))->image(),
                  nullptr);
        EXPECT_TRUE(bShown(dialog, kHintText));
        EXPECT_EQ(sOutputText(dialog.window(), kHintText),
                  "The printer cannot be reached. The name server's login screen cannot be "
                  "updated.");
        // The printer is still down here; giving up the name server is enough to hide the hint at
        // once.
        dialog.choose(kNameServer, "None");
        EXPECT_FALSE(bShown(dialog, kHintIcon));
        EXPECT_FALSE(bShown(dialog, kHintText));
        dialog.click(kCancel);
    });
}

TEST_F(AdminDevAPI, AcquireInfoTakesTheServerTypeAndTheEncryptionWord)
{
    // The first two members are the printer's answers, the other three what the dialog must show
    // after Acquire Info.
    struct AcquireCase
    {
        const char* authType;
        const char* encryptionType;
        const char* nameServer;
        const char* encryption;
        const char* password;
    };
    // The printer offers "printer-word" in both rounds. In the second its encryption type is
    // "Default", so the word is not taken: the box stays off and the password empty.
    const AcquireCase kCases[] = {
        {"MiddleServer", "UserDefined", "NameServer", "True", "printer-word"},
        {"Device", "Default", "None", "False", ""},
    };
    load();
    show([&](QVHarnessModal& dialog) {
        for (const AcquireCase& c : kCases) {
            SCOPED_TRACE(c.authType);
            printer.setAuthType(c.authType);
            printer.setEncryption(c.encryptionType, "printer-word");
            dialog.click(kAcquireInfo);
            EXPECT_EQ(dialog.value(kNameServer), c.nameServer);
            EXPECT_EQ(dialog.value(kEncryption), c.encryption);
            EXPECT_EQ(dialog.value(kPassword), c.password);
            // Round one leaves the encryption box on. This click switches it off, so round two
            // starts from an off box and must leave it off.
            if (*c.password)
                dialog.click(kEncryption);
        }
        // A failure changes nothing but the connection: Acquire Info is locked until the next
        // show.
        printer.failOperation("AppReqGetAuthCapability");
        dialog.click(kAcquireInfo);
        // "None" is what the second round set, so the failed request left it alone.
        EXPECT_EQ(dialog.value(kNameServer), "None");
        EXPECT_FALSE(bOutputEnabled(dialog.window(), kAcquireInfo));
        dialog.click(kCancel);
    });
}

TEST_F(AdminDevAPI, OKFetchesTheScreenOnlyForANewRenewalNumber)
{
    folder.writeAdminFile("<key>NameServerEnable</key><string>NameServer</string>");
    printer.setScreen(kScreen);
    load();
    // No cached number: the printer's 0 counts as the same.
    EXPECT_EQ(show([](QVHarnessModal& dialog) { dialog.click(kOK); }), 1);
    // The capability request goes out on OK even when nothing has changed; the screen request
    // follows only when the numbers differ.
    EXPECT_TRUE(bAsked("AppReqGetAuthCapability"));
    EXPECT_FALSE(bAsked("AppReqGetMiddleServerSetting"));
    EXPECT_FALSE(bCached());

    // A new number: the screen and the number are cached.
    printer.setRenewal(0x1FFFFFFF0LL);
    // Drops the first show's requests, so the checks below see this show alone.
    printer.clearLog();
    EXPECT_EQ(show([](QVHarnessModal& dialog) { dialog.click(kOK); }), 1);
    EXPECT_TRUE(bAsked("AppReqGetMiddleServerSetting"));
    EXPECT_TRUE(bCached());
    // Only the low 32 bits are kept, as a signed number: 0x1FFFFFFF0 becomes 0xFFFFFFF0, which is
    // -16.
    EXPECT_EQ(fileNumber("IntermediateFlag"), "-16");

    // The same 32 bits again: nothing is fetched.
    printer.clearLog();
    EXPECT_EQ(show([](QVHarnessModal& dialog) { dialog.click(kOK); }), 1);
    EXPECT_TRUE(bAsked("AppReqGetAuthCapability"));
    EXPECT_FALSE(bAsked("AppReqGetMiddleServerSetting"));
    EXPECT_TRUE(bCached());
}

TEST_F(AdminDevAPI, ScreenThatCannotBeFetchedClearsTheCacheAndKeepsTheDialogOpen)
{
    folder.writeAdminFile("<key>NameServerEnable</key><string>NameServer</string>"
                          "<key>IntermediateFlag</key><integer>3</integer>"
                          "<key>IntermediateData</key><dict/>");
    // The file holds 3 and the printer reports 4, so OK has to ask for the screen, and that
    // request is made to fail.
    printer.setRenewal(4);
    printer.failOperation("AppReqGetMiddleServerSetting");
    load();
    harness->queueAlertAnswer(1);
    // OK raises the alert and returns to the dialog, so it takes the second click to close it. The
    // result is therefore 2, not 1.
    EXPECT_EQ(show([](QVHarnessModal& dialog) {
                  dialog.click(kOK);
                  dialog.click(kCancel);
              }),
              2);
    ASSERT_EQ(harness->alerts().size(), 1u);
    EXPECT_EQ(harness->alerts()[0].informativeText,
              "The name server's login screen could not be read from the printer. Check the "
              "printer and try again.");
    EXPECT_FALSE(bCached());
    // The number goes together with the screen; left behind, it could make a later OK take the
    // missing screen for current.
    EXPECT_EQ(fileNumber("IntermediateFlag"), "<none>");
}

TEST_F(AdminDevAPI, OKAsksNothingWithoutTheNameServerOrItsDynamicLogin)
{
    // No number is cached, which counts as 0, so 9 would lead to a fetch if the dialog compared
    // them.
    printer.setRenewal(9);
    for (bool dynamicLogin : {true, false}) {
        SCOPED_TRACE(dynamicLogin ? "name server off" : "the 1M login is active");
        // In the second round the name server is on, so the 1M login alone must be what stops the
        // requests.
        folder.writeAdminFile(dynamicLogin
                                  ? "<key>NameServerEnable</key><string>None</string>"
                                  : "<key>NameServerEnable</key><string>NameServer</string>");
        load(dynamicLogin);
        printer.clearLog();
        EXPECT_EQ(show([](QVHarnessModal& dialog) { dialog.click(kOK); }), 1);
        // The one request comes from the show; OK adds nothing to it.
        EXPECT_EQ(printer.operations(), std::vector<std::string>{"Description"});
    }
}
