// The 1M pane's print-time paper check over a fixture PPD whose constraints forbid paper types
// for paper sizes and trays: no alert for an allowed type; else an alert naming the paper, the
// tray, the type and the first allowed type, whose answer stops the job or keeps that type for
// the tray.

#include <gtest/gtest.h>

#include "TrContext.h"
#include "TrUtil.h"
#include "TrayHarnessFixture.h"

namespace {

struct CheckCase
{
    const char* name;
    const char* ppd;
    const char* pageSize;       // NULL: none in the print settings
    const char* supportSize;    // NULL: none
    const char* tray;
    const char* trayPaper;      // the paper type the tray list keeps for the tray
    bool withoutDialog;         // printed without the dialog: the pane is not brought up to date
    int answer;                 // queued for the alert
    const char* alert;          // NULL: no alert
    bool printed;
    // The tray's paper type in the user settings file afterwards ("" none): the tray list
    // dialog keeps every tray's paper there when the job prints.
    const char* kept;
};

const char kMIBCustom[] =
    "<key>MIBCustom</key><dict><key>MediaType</key><dict><key>Custom1_2nd</key><dict>"
    "<key>CSTValue</key><string>Envelope</string><key>DeviceName</key><string>Glossy 200</string>"
    "</dict></dict></dict>";

const CheckCase kCases[] = {
    {"an allowed paper type", "paper-check.ppd", "A4", nullptr, "Tray2", "Envelope", false, 1,
     nullptr, true, "Envelope"},
    {"forbidden for the size, the user keeps the allowed type", "paper-check.ppd", "A3", nullptr,
     "Tray2", "Envelope", false, 1,
     "\"Envelope\" cannot be printed on A3 from Tray 2; \"Plain\" can. Click OK to print and keep "
     "\"Plain\" as the paper type of Tray 2 from now on, or Cancel to stop printing.",
     true, "Plain"},
    {"forbidden for the size, the user stops the job", "paper-check.ppd", "A3", nullptr, "Tray2",
     "Envelope", false, 0, "", false, ""},
    {"the tray's name as the plug-in's strings give it", "paper-check.ppd", "A3", nullptr,
     "Tray5", "Envelope", false, 1,
     "\"Envelope\" cannot be printed on A3 from Bypass Tray (Multi-Purpose); \"Plain\" can. "
     "Click OK to print and keep \"Plain\" as the paper type of Bypass Tray (Multi-Purpose) from "
     "now on, or Cancel to stop printing.",
     true, "Plain"},
    {"the paper size support chooses the paper asked about", "paper-check.ppd", "A4", "A5",
     "Tray2", "Plain", false, 1,
     "\"Plain\" cannot be printed on A4 from Tray 2; \"Thick\" can. Click OK to print and keep "
     "\"Thick\" as the paper type of Tray 2 from now on, or Cancel to stop printing.",
     true, "Thick"},
    {"support \"Off\": the paper size counts", "paper-check.ppd", "A4", "Off", "Tray2", "Plain",
     false, 1, nullptr, true, "Plain"},
    {"no allowed paper type: no alert", "paper-check.ppd", "Letter", nullptr, "Tray2",
     "Envelope", false, 1, nullptr, true, "Envelope"},
    {"a custom paper's second side by its printer name", "paper-check.ppd", "A3", nullptr,
     "Tray2", "Custom1_2nd", false, 1,
     "\"Glossy 200 (Side 2)\" cannot be printed on A3 from Tray 2; \"Plain\" can. Click OK to "
     "print and keep \"Plain\" as the paper type of Tray 2 from now on, or Cancel to stop "
     "printing.",
     true, "Plain"},
    {"a paper name holding conversions is shown as typed", "paper-check.ppd", "My%@%n%s paper",
     nullptr, "Tray1", "Thick", true, 1,
     "\"Thick\" cannot be printed on My%@%n%s paper from Tray 1; \"Plain\" can. Click OK to print "
     "and keep \"Plain\" as the paper type of Tray 1 from now on, or Cancel to stop printing.",
     true, "Plain"},
    {"no paper name", "no-page-size.ppd", nullptr, nullptr, "Tray1", "Thick", true, 1,
     "\"Thick\" cannot be printed on ???? from Tray 1; \"Plain\" can. Click OK to print and keep "
     "\"Plain\" as the paper type of Tray 1 from now on, or Cancel to stop printing.",
     true, "Plain"},
};

} // namespace

TEST(TrayPaperCheck, ForbiddenPaperTypesAreNamedWithTheFirstAllowedOne)
{
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TrayHarnessFolder folder;
        // The trays' paper is kept in the user settings file, which the check writes.
        folder.writeUserFile(std::string("<key>TrayListSaveConfig</key><string>True</string>") +
                             kMIBCustom);
        QVHarness harness(folder.fixture("1M", c.ppd));
        if (c.pageSize)
            harness.setPrintSetting("PageSize", c.pageSize);
        if (c.supportSize)
            harness.setPrintSetting("SupportPageSize", c.supportSize);
        harness.setPrintSetting("QVInputSlot", c.tray);
        harness.setPrintSetting("MediaType", c.trayPaper);
        ASSERT_TRUE(harness.load("Tray"));
        TrContext* trays = pTrayContext(harness);
        ASSERT_NE(trays, nullptr);
        trays->saveToPlist = 1;
        for (int64_t t = 0; t < TrUtilGetTrayCount(trays); ++t) {
            CFStringRef key = TrUtilGetTrayKey(trays, t, kTrPropertyInputSlot);
            if (sTrayText(key) == c.tray) {
                CFStringRef paper = CFStringCreateWithCString(nullptr, c.trayPaper, kCFStringEncodingUTF8);
                TrUtilSetTrayKey(trays, t, kTrPropertyMediaType, paper);
                CFRelease(paper);
            }
        }
        harness.queueAlertAnswer(c.answer);
        bool printed = c.withoutDialog ? harness.printWithoutDialog() : harness.print();
        EXPECT_EQ(printed, c.printed);
        if (c.alert) {
            ASSERT_EQ(harness.alerts().size(), 1u);
            if (*c.alert) {
                EXPECT_EQ(harness.alerts()[0].informativeText, c.alert);
            }
            EXPECT_EQ(harness.alerts()[0].buttons.size(), 2u);
        } else {
            EXPECT_TRUE(harness.alerts().empty()) << harness.alerts()[0].informativeText;
        }
        EXPECT_EQ(sUserTraySetting(harness, c.tray, "MediaType"), c.kept);
    }
}

// Accepting the replacement keeps it for the tray, for the jobs to come; the check itself does
// not touch this job's print settings. The panes' save that follows the check at Print writes
// the tray's paper type, so the job prints the replacement.
TEST(TrayPaperCheck, AcceptingTheReplacementWritesOnlyTheTrayAndTheUserFile)
{
    TrayHarnessFolder folder;
    folder.writeUserFile("<key>TrayListSaveConfig</key><string>True</string>");
    QVHarness harness(folder.fixture("1M", "paper-check.ppd"));
    harness.setPrintSetting("PageSize", "A3");
    harness.setPrintSetting("QVInputSlot", "Tray2");
    ASSERT_TRUE(harness.load("Tray"));
    TrContext* trays = pTrayContext(harness);
    trays->saveToPlist = 1;
    TrUtilSetTrayKey(trays, 2, kTrPropertyMediaType, CFSTR("Envelope"));
    ASSERT_TRUE(harness.show());
    EXPECT_EQ(harness.printSetting("MediaType"), "Envelope");
    harness.queueAlertAnswer(1);
    ASSERT_TRUE(harness.host()->bShouldPrint());
    EXPECT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.printSetting("MediaType"), "Envelope");
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaType), "Plain");
    EXPECT_EQ(sUserTraySetting(harness, "Tray2", "MediaType"), "Plain");
    EXPECT_EQ(sUserTraySetting(harness, "Tray1", "MediaType"), "Plain");
    ASSERT_TRUE(harness.host()->saveForPrint());
    EXPECT_EQ(harness.printSetting("MediaType"), "Plain");
    EXPECT_EQ(harness.printSetting("QVInputSlot"), "Tray2");
}
