// The core context of a print dialog: the conversion of custom paper names taken from the user
// settings file, replaced and discarded; the encoded-key list; the help table, model dictionary
// and printed-without-dialog mark that the dialog's plug-ins share.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVPPD.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Two custom papers as the Tray pane stores them, one of them without its printer name, and
// entries that are not what a conversion holds.
const char* const kStoredConversion =
    "<key>MIBCustom</key><dict>"
    "<key>MediaType</key><dict>"
    "<key>Custom1</key><dict><key>CSTValue</key><string>Thick</string>"
    "<key>DeviceName</key><string>Letterhead</string></dict>"
    "<key>Custom2</key><dict><key>CSTValue</key><string>Plain</string>"
    "<key>DeviceName</key><string></string></dict>"
    "<key>Custom3</key><string>Thick</string>"
    "<key>Custom4</key><dict><key>CSTValue</key><integer>3</integer></dict>"
    "</dict>"
    "<key>MediaType-Tray1</key><dict/>"
    "<key>QVMediaColor</key><string>Yellow</string>"
    "</dict>";

struct ConvertCase
{
    const char* name;
    CFStringRef keyword;
    CFStringRef choice;
    int kind;
    const char* expected; // NULL: no converted form
};

const ConvertCase kConvertCases[] = {
    {"a converted paper: the type constraints compare", CFSTR("MediaType"), CFSTR("Custom1"), 1,
     "Thick"},
    {"a converted paper: its name on the printer", CFSTR("MediaType"), CFSTR("Custom1"), 2,
     "Letterhead"},
    {"a paper without a printer name has no shown form", CFSTR("MediaType"), CFSTR("Custom2"), 2,
     nullptr},
    {"the same paper still converts for constraints", CFSTR("MediaType"), CFSTR("Custom2"), 1,
     "Plain"},
    {"a choice that is not converted", CFSTR("MediaType"), CFSTR("Plain"), 1, nullptr},
    {"an entry that is no dictionary", CFSTR("MediaType"), CFSTR("Custom3"), 1, nullptr},
    {"a type that is no text", CFSTR("MediaType"), CFSTR("Custom4"), 1, nullptr},
    {"an unknown kind", CFSTR("MediaType"), CFSTR("Custom1"), 3, nullptr},
    {"a key whose conversions are no dictionary", CFSTR("QVMediaColor"), CFSTR("Yellow"), 1,
     nullptr},
    {"a key without conversions", CFSTR("QVMediaWeight"), CFSTR("Custom1"), 1, nullptr},
    {"no keyword", nullptr, CFSTR("Custom1"), 1, nullptr},
    {"no choice", CFSTR("MediaType"), nullptr, 1, nullptr},
};

std::string sOrNone(CFStringRef text)
{
    return text ? sCF(text) : "(none)";
}

} // namespace

TEST(CoreContext, ConvertsCustomPapersFromTheUserFile)
{
    QVTestSession dialog(PaneFixtureSession("TrayPaper.ppd"));
    dialog.writeUserFile(kStoredConversion);
    QVSession session = dialog.session();
    for (const ConvertCase& c : kConvertCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sOrNone(MyTicketGetConvertedSetting(session, c.keyword, c.choice, c.kind)),
                  c.expected ? c.expected : "(none)");
    }
    EXPECT_TRUE(MyTicketIsConvertedKey(session, CFSTR("MediaType")));
    EXPECT_FALSE(MyTicketIsConvertedKey(session, CFSTR("MediaType-Tray1"))); // empty
    EXPECT_FALSE(MyTicketIsConvertedKey(session, CFSTR("QVMediaColor")));
    EXPECT_FALSE(MyTicketIsConvertedKey(session, nullptr));
    EXPECT_EQ(MyTicketGetConvertedSetting(nullptr, CFSTR("MediaType"), CFSTR("Custom1"), 1), nullptr);
}

// Options created for a session name custom papers as the printer does; without a session,
// or without a printer name for the paper, the PPD's translation stands.
TEST(CoreContext, OptionsOfASessionShowThePrintersPaperNames)
{
    QVTestSession dialog(PaneFixtureSession("TrayPaper.ppd"));
    dialog.writeUserFile(kStoredConversion);
    QVSession session = dialog.session();
    PPDReference reference = nullptr;
    ASSERT_EQ(GetPPDReference(session, &reference), 0);
    _PPDUIOption* converted = CreatePPDUIOption(reference, "MediaType", session);
    _PPDUIOption* plain = CreatePPDUIOption(reference, "MediaType", nullptr);
    ASSERT_NE(converted, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(sOrNone(PPDUIOptionKeyToAlias(converted, CFSTR("Custom1"))), "Letterhead");
    EXPECT_EQ(sOrNone(PPDUIOptionKeyToAlias(converted, CFSTR("Thick"))), "Thick");
    EXPECT_EQ(sOrNone(PPDUIOptionKeyToAlias(plain, CFSTR("Custom1"))), "Custom Paper 1");
    CFOwned<CFStringRef> alias(PDECustomGetPPDAliasItem(CFSTR("MediaType"), CFSTR("Custom1"),
                                                        reference, session));
    EXPECT_EQ(sOrNone(alias.get()), "Letterhead");
    DeletePPDUIOption(converted);
    DeletePPDUIOption(plain);
    FreePPDReference(reference);
}

TEST(CoreContext, WithoutStoredConversionsNothingConverts)
{
    const char* const files[] = {nullptr, "", "<key>MIBCustom</key><string>Custom1</string>"};
    for (const char* body : files) {
        SCOPED_TRACE(body ? body : "no user file");
        QVTestSession dialog(PaneFixtureSession("TrayPaper.ppd"));
        if (body)
            dialog.writeUserFile(body);
        QVSession session = dialog.session();
        EXPECT_FALSE(MyTicketIsConvertedKey(session, CFSTR("MediaType")));
        CFOwned<CFDictionaryRef> snapshot(CreateJobTicketConvertDictionary(session));
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(CFDictionaryGetCount(snapshot.get()), 0);
    }
    EXPECT_EQ(CreateJobTicketConvertDictionary(nullptr), nullptr);
    EXPECT_EQ(PDECoreGetContextArgument(nullptr), nullptr);
}

// The tray list dialog keeps a snapshot, a printer query replaces the dialog's conversion, a
// failed one discards it; every session of the dialog sees the same state.
TEST(CoreContext, ConversionIsReplacedAndDiscardedForTheWholeDialog)
{
    QVTestSession dialog(PaneFixtureSession("TrayPaper.ppd"));
    dialog.writeUserFile(kStoredConversion);
    QVSession tray = dialog.session();
    QVSession leafwise = dialog.openSession();
    CFOwned<CFDictionaryRef> snapshot(CreateJobTicketConvertDictionary(tray));
    ASSERT_TRUE(snapshot);

    // What a query read: Custom1 is now a plain paper named "Recycled".
    CFOwned<CFDictionaryRef> read(static_cast<CFDictionaryRef>(cfCreatePlist(
        "<dict><key>MediaType</key><dict><key>Custom1</key><dict>"
        "<key>CSTValue</key><string>Plain</string><key>DeviceName</key><string>Recycled</string>"
        "</dict></dict></dict>")));
    ASSERT_TRUE(read);
    QVCoreContext* context = QVPDECoreGetContextArgument(tray);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->convertDictionary);
    context->convertDictionary = CFOwned<CFDictionaryRef>::retain(read.get());
    EXPECT_EQ(PDECoreGetContextArgument(leafwise), context);
    EXPECT_EQ(sOrNone(MyTicketGetConvertedSetting(leafwise, CFSTR("MediaType"), CFSTR("Custom1"), 2)),
              "Recycled");
    EXPECT_EQ(sOrNone(MyTicketGetConvertedSetting(leafwise, CFSTR("MediaType"), CFSTR("Custom2"), 1)),
              "(none)");
    // The snapshot is what the dialog had when it was taken.
    CFTypeRef kept = CFDictionaryGetValue(snapshot.get(), CFSTR("MediaType"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(kept)), 4);

    DeleteJobTicketConvertDictionary(tray);
    EXPECT_FALSE(context->convertDictionary);
    EXPECT_FALSE(MyTicketIsConvertedKey(leafwise, CFSTR("MediaType")));
    EXPECT_EQ(MyTicketGetConvertedSetting(leafwise, CFSTR("MediaType"), CFSTR("Custom1"), 1), nullptr);
    // Asking for the context again does not bring the discarded conversion back; taking a
    // snapshot does, from the file.
    EXPECT_FALSE(PDECoreGetContextArgument(leafwise)->convertDictionary);
    CFOwned<CFDictionaryRef> again(CreateJobTicketConvertDictionary(leafwise));
    EXPECT_EQ(sOrNone(MyTicketGetConvertedSetting(tray, CFSTR("MediaType"), CFSTR("Custom1"), 2)),
              "Letterhead");
}

TEST(CoreContext, SharesTheEncodedKeysHelpTableAndModelDictionary)
{
    QVTestSession dialog(PaneFixtureSession("TestPane.ppd"));
    QVSession tray = dialog.session();
    QVSession leafwise = dialog.openSession();
    const QVCoreContext* context = PDECoreGetContextArgument(tray);
    ASSERT_NE(context, nullptr);

    CFArrayRef keys = context->encodedKeyList.get();
    ASSERT_EQ(CFArrayGetCount(keys), iQVEncodedKeyCount());
    for (int i = 0; i < iQVEncodedKeyCount(); ++i)
        EXPECT_EQ(sCF(CFArrayGetValueAtIndex(keys, i)), QVEncodedKeyAtIndex(i));

    // The Tray pane builds the table at print time; Leafwise evaluates the same one.
    EXPECT_EQ(context->cstHelpTable, nullptr);
    EXPECT_EQ(PDECoreGetCSTHelpTablePtrArgument(leafwise, 0), nullptr);
    ASSERT_EQ(PDECoreCreateCSTHelpTableArgument(tray, 1), 0);
    ASSERT_NE(context->cstHelpTable, nullptr);
    EXPECT_EQ(PDECoreGetCSTHelpTablePtrArgument(leafwise, 0), context->cstHelpTable);
    EXPECT_EQ(context->cstHelpTable->constraintCount, 6);

    // A dialog starts with an empty model dictionary.
    ASSERT_NE(PDECoreGetModelDictionary(leafwise), nullptr);
    EXPECT_EQ(CFDictionaryGetCount(PDECoreGetModelDictionary(leafwise)), 0);
    CFOwned<CFDictionaryRef> model(static_cast<CFDictionaryRef>(
        cfCreatePlist("<dict><key>TrayListSetting</key><dict/></dict>")));
    PDECoreSetModelDictionary(tray, model.get());
    EXPECT_EQ(PDECoreGetModelDictionary(leafwise), model.get());
}

// The plug-in reads the mark from its mmCoreContext in CMShouldPrint.
TEST(CoreContext, MarksAJobPrintedWithoutTheDialog)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    auto mark = [&] {
        for (const std::string& line : TestPaneTrace(harness)) {
            if (line.rfind("Plugin.printWithoutDialog:", 0) == 0)
                return line.substr(line.size() - 1);
        }
        return std::string("(not asked)");
    };
    ASSERT_TRUE(harness.print());
    EXPECT_EQ(mark(), "0");
    TestPaneTraceClear(harness);
    ASSERT_TRUE(harness.printWithoutDialog());
    EXPECT_EQ(mark(), "1");
    EXPECT_EQ(PDECoreGetContextArgument(harness.session())->printWithoutDialog, 0);
    EXPECT_TRUE(harness.failures().empty());
}
