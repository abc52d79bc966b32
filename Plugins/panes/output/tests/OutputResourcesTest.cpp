// The shipped resources as the plug-in reads them: nib, strings, PPD options and the
// custom-information section.

#include <gtest/gtest.h>

#include <string>

#include "OutputMain1MP.h"
#include "OutputPlugin.h"
#include "OutputRegistration.h"
#include "OutputSessionFixture.h"
#include "SecurePrintDlg1M.h"
#include "SecurePrintDlg1P.h"
#include "SecurePrintDlg2M.h"
#include "common/CFUtility.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVNibLoader.h"
#include "panekit/QVPPD.h"

namespace {

std::string sOutputResource(const char* name)
{
    return sSourcePath(std::string("Plugins/panes/output/Resources/") + name);
}

CFStringRef cfPath(const std::string& path)
{
    return CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
}

} // namespace

TEST(OutputResources, NibConnectsEveryOutletOfTheShippedClasses)
{
    static const char* const kShipped[] = {"oOutput1MP", "oSecure1M",  "oSecure2M",
                                           "oSecure1P",  "oDetailSet", "oDetailInfo"};
    const void* owner = &kShipped;
    vQVRegistryBeginOwner(owner);
    ASSERT_TRUE(bOutputRegisterClasses(kShipped, 6));
    vQVRegistryEndOwner();

    CFOwned<CFStringRef> path(cfPath(sOutputResource("Output.nib")));
    CFOwned<CFPropertyListRef> nib(MyPListCreateDictionaryFromPath(path.get()));
    ASSERT_TRUE(nib);
    OutputPlugin* plugin = static_cast<OutputPlugin*>(QVCreateObjectOfClass("OutputPlugin"));
    ASSERT_NE(plugin, nullptr);
    std::string error;
    EXPECT_TRUE(bQVLoadNibFromDictionary(static_cast<CFDictionaryRef>(nib.get()), "Output", plugin,
                                         &error))
        << error;
    OutputMain1MP* main = dynamic_cast<OutputMain1MP*>(plugin->oOutput1MP);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->oOutMethodChoiceList->tag(), 1002);
    EXPECT_EQ(main->oCollateCheckBox->tag(), 1007);
    EXPECT_NE(plugin->oDetailSet, nullptr);
    EXPECT_NE(plugin->oDetailInfo, nullptr);
    SecurePrintDlg1M* secure1M = dynamic_cast<SecurePrintDlg1M*>(plugin->oSecure1M);
    SecurePrintDlg1P* secure1P = dynamic_cast<SecurePrintDlg1P*>(plugin->oSecure1P);
    SecurePrintDlg2M* secure2M = dynamic_cast<SecurePrintDlg2M*>(plugin->oSecure2M);
    ASSERT_TRUE(secure1M && secure1P && secure2M);
    EXPECT_EQ(secure1M->oSecureKeyEditText->tag(), 4004);
    EXPECT_TRUE(secure1M->oSecureKeyEditText->isSecure());
    EXPECT_TRUE(secure1P->oMaskedPassEditText->isSecure());
    EXPECT_FALSE(secure1P->oNormalPassEditText->isSecure());
    // The 1P's inherited pop-up rule reads its plain password field.
    EXPECT_EQ(secure1P->oSecureKeyEditText, secure1P->oNormalPassEditText);
    EXPECT_EQ(secure2M->oExplanationIcon->tag(), 16506);
    EXPECT_EQ(secure2M->oDoNotShowDialogCheckBox, nullptr);
    EXPECT_EQ(plugin->oAccount1M, nullptr);
    plugin->release();
    vQVUnregisterClassesOfOwner(owner);
}

TEST(OutputResources, StringsHoldTheTitleAndEverySummaryLabel)
{
    CFOwned<CFDictionaryRef> table(
        cfQVCreateStringsTableFromFile(sOutputResource("Localizable.strings")));
    ASSERT_TRUE(table);
    const struct
    {
        const char* key;
        const char* text;
    } expected[] = {
        {"Output_Title", "Output"},
        {"Output_OutputMethod", "Output Method"},
        {"NoSetting", "No Setting"},
    };
    for (const auto& e : expected) {
        CFOwned<CFStringRef> key(cfPath(e.key));
        CFTypeRef value = CFDictionaryGetValueWithType(table.get(), key.get(), kQVTypeString);
        ASSERT_NE(value, nullptr) << e.key;
        char text[128] = {};
        CFStringGetCString(static_cast<CFStringRef>(value), text, sizeof text, kCFStringEncodingUTF8);
        EXPECT_STREQ(text, e.text);
    }
    for (const _SummaryKeyTable* row = kOutputMainSummaryTable; row->labelKey; ++row) {
        CFOwned<CFStringRef> key(cfPath(row->labelKey));
        EXPECT_NE(CFDictionaryGetValueWithType(table.get(), key.get(), kQVTypeString), nullptr)
            << row->labelKey;
    }
    // The secure print dialogs' field labels (alerts, summaries) and the 2M hints.
    for (const char* name : {"Secure1M_SecurePrintID", "Secure1M_SecurePrintKey",
                             "Secure1P_Password", "Secure2M_SecurePrintID",
                             "Secure2M_SecurePrintKey", "Secure2M_PopupUseSaveHint",
                             "Secure2M_PopupHideSaveHint"}) {
        CFOwned<CFStringRef> key(cfPath(name));
        EXPECT_NE(CFDictionaryGetValueWithType(table.get(), key.get(), kQVTypeString), nullptr)
            << name;
    }
}

TEST(OutputResources, PPDCarriesTheOptionsThePaneBinds)
{
    OutputSessionFixture fixture;
    PPDReference ppd = nullptr;
    ASSERT_EQ(GetPPDReference(fixture.session(), &ppd), 0);
    const struct
    {
        const char* keyword;
        const char* defaultChoice;
        const char* choices;
    } options[] = {
        {"OutputMethod", "Normal", "Normal Secure Store StorePrint"},
        {"QVCollate", "True", "True False"},
        {"Offset", "False", "True False"},
        {"SendEMail", "False", "True False"},
        {"QVAuthentication", "False", "True False"},
        {"QVSection", "False", "True False"},
        {"CertSimpleAuthReq", "False", "True False"},
        {"PopupSecureMode", "IDPW", "ID IDPW"},
    };
    auto text = [](CFTypeRef value) {
        char buffer[128] = {};
        if (value)
            CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer,
                               kCFStringEncodingUTF8);
        return std::string(buffer);
    };
    for (const auto& o : options) {
        SCOPED_TRACE(o.keyword);
        _PPDUIOption* option = CreatePPDUIOption(ppd, o.keyword, fixture.session());
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(text(option->defaultChoice), o.defaultChoice);
        std::string choices;
        for (CFIndex i = 0; i < CFArrayGetCount(option->keys); ++i)
            choices += (i ? " " : "") + text(CFArrayGetValueAtIndex(option->keys, i));
        EXPECT_EQ(choices, o.choices);
        DeletePPDUIOption(option);
    }
    FreePPDReference(ppd);
}
