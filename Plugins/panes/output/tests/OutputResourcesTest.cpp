// The shipped resources as the plug-in reads them: nib, strings, PPD options and the
// custom-information section.

#include <gtest/gtest.h>

#include <string>

#include "AccountTrackDlg1P.h"
#include "AdminDlg3M.h"
#include "AdminDlg4M.h"
#include "JobNameDlg1P.h"
#include "NameServerDlg3M.h"
#include "OutputMain1MP.h"
#include "OutputPlugin.h"
#include "OutputRegistration.h"
#include "OutputSessionFixture.h"
#include "SecurePrintDlg1M.h"
#include "SecurePrintDlg1P.h"
#include "SecurePrintDlg2M.h"
#include "SendEmailDlg1MP.h"
#include "ServerSetDlg1M.h"
#include "StoreInBoxDlg1M.h"
#include "common/CFUtility.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVNibLoader.h"
#include "panekit/QVPPD.h"

namespace {

// Resources are read from the source tree, not from a loaded bundle.
std::string sOutputResource(const char* name)
{
    return sSourcePath(std::string("Plugins/panes/output/Resources/") + name);
}

// Returns a string the caller owns, which is why each use wraps it in CFOwned. It serves for
// dictionary keys as well as paths.
CFStringRef cfPath(const std::string& path)
{
    return CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
}

} // namespace

// Registers the shipped classes, loads the nib into a bare OutputPlugin without the harness, and
// then inspects the outlets the loader filled.
TEST(OutputResources, NibConnectsEveryOutletOfTheShippedClasses)
{
    // The address serves purely as a token for the registrations; the same one must be given when
    // they are removed at the end.
    const void* owner = &kOutputShippedOutlets;
    vQVRegistryBeginOwner(owner);
    // Classes registered between the begin and end calls belong to the owner. This has to precede
    // the load, because the plug-in object is created by class name.
    ASSERT_TRUE(bOutputRegisterClasses(kOutputShippedOutlets, kOutputShippedOutletCount));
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
    // The cast yields NULL for an unconnected outlet and for an object of another class, so one
    // check covers both.
    OutputMain1MP* main = dynamic_cast<OutputMain1MP*>(plugin->oOutput1MP);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->oOutMethodChoiceList->tag(), 1002);
    EXPECT_EQ(main->oCollateCheckBox->tag(), 1007);
    EXPECT_NE(plugin->oDetailSet, nullptr);
    EXPECT_NE(plugin->oDetailInfo, nullptr);
    SecurePrintDlg1M* secure1M = dynamic_cast<SecurePrintDlg1M*>(plugin->oSecure1M);
    SecurePrintDlg1P* secure1P = dynamic_cast<SecurePrintDlg1P*>(plugin->oSecure1P);
    SecurePrintDlg2M* secure2M = dynamic_cast<SecurePrintDlg2M*>(plugin->oSecure2M);
    // Fatal, because the lines below dereference all three pointers.
    ASSERT_TRUE(secure1M && secure1P && secure2M);
    EXPECT_EQ(secure1M->oSecureKeyEditText->tag(), 4004);
    EXPECT_TRUE(secure1M->oSecureKeyEditText->isSecure());
    // The 1P has two password fields, one masked and one plain, and just the masked one is secure.
    EXPECT_TRUE(secure1P->oMaskedPassEditText->isSecure());
    EXPECT_FALSE(secure1P->oNormalPassEditText->isSecure());
    // The 1P's inherited pop-up rule reads its plain password field.
    EXPECT_EQ(secure1P->oSecureKeyEditText, secure1P->oNormalPassEditText);
    EXPECT_EQ(secure2M->oExplanationIcon->tag(), 16506);
    // The 2M leaves this outlet unconnected, so code that handles several secure print variants
    // must expect NULL here.
    EXPECT_EQ(secure2M->oDoNotShowDialogCheckBox, nullptr);
    // Every row whose dialog the bundle carries is filled; passwords are secure fields with
    // no text of their own.
    const struct
    {
        QVSubWindow* dialog;
        // Tags are looked up within one dialog's window and may repeat between dialogs: 12013
        // stands for both the Admin 2M and the 3M.
        int tag;
    } secrets[] = {
        {plugin->oSecure1P, 5006},   {plugin->oAccount1M, 10004}, {plugin->oAuthentic1M, 9005},
        {plugin->oPopup1M, 13007},   {plugin->oPopup1M, 13016},   {plugin->oAdmin2M, 12013},
        {plugin->oAdmin3M, 12013},   {plugin->oAdmin4M, 17023},
        {plugin->oIntermediate1M, 9706}, {plugin->oIntermediate1M, 9721},
        {plugin->oIntermediate3M, 18009}, {plugin->oIntermediate3M, 18013},
    };
    for (const auto& secret : secrets) {
        ASSERT_NE(secret.dialog, nullptr) << secret.tag;
        // viewWithTag() can return a view of another kind; the cast turns that into NULL, which
        // the next check reports with the tag.
        NSTextField* field = dynamic_cast<NSTextField*>(
            secret.dialog->window()->contentView()->viewWithTag(secret.tag));
        ASSERT_NE(field, nullptr) << secret.tag;
        EXPECT_TRUE(field->isSecure()) << secret.tag;
        EXPECT_EQ(CFStringGetLength(field->stringValue()), 0) << secret.tag;
    }
    // For the remaining dialogs the class alone is checked. A cast also succeeds for a derived
    // class, so a pass means the named type or a subclass of it.
    EXPECT_TRUE(dynamic_cast<StoreInBoxDlg1M*>(plugin->oBox1M));
    EXPECT_TRUE(dynamic_cast<AccountTrackDlg1P*>(plugin->oAccount1P));
    EXPECT_TRUE(dynamic_cast<JobNameDlg1P*>(plugin->oJobname1P));
    EXPECT_TRUE(dynamic_cast<SendEmailDlg1MP*>(plugin->oEmail1));
    EXPECT_TRUE(dynamic_cast<ServerSetDlg1M*>(plugin->oServerSet1M));
    EXPECT_TRUE(dynamic_cast<AdminDlg1M*>(plugin->oAdmin1M));
    EXPECT_TRUE(dynamic_cast<AdminDlg2M*>(plugin->oAdmin2M));
    EXPECT_TRUE(dynamic_cast<AdminDlg3M*>(plugin->oAdmin3M));
    EXPECT_TRUE(dynamic_cast<AdminDlg4M*>(plugin->oAdmin4M));
    EXPECT_TRUE(dynamic_cast<NameServerDlg1M*>(plugin->oIntermediate1M));
    NameServerDlg3M* nameServer3M = dynamic_cast<NameServerDlg3M*>(plugin->oIntermediate3M);
    ASSERT_NE(nameServer3M, nullptr);
    EXPECT_EQ(nameServer3M->oNameServerCertServerTypeList->tag(), 18002);
    // The do-not-show box lies in the group that hides it.
    EXPECT_EQ(nameServer3M->oDontShowCheckBox->superview(), nameServer3M->oDontGroupBox);
    // The plug-in is let go before its classes are unregistered, so its objects do not outlast
    // their registration.
    plugin->release();
    vQVUnregisterClassesOfOwner(owner);
}

// Three entries are compared by their exact text; the others just have to exist as strings, so
// their wording can change without touching this test.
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
        // A missing key and a value that is no string both come back as NULL, so the cast below is
        // reached with a string.
        CFTypeRef value = CFDictionaryGetValueWithType(table.get(), key.get(), kQVTypeString);
        ASSERT_NE(value, nullptr) << e.key;
        char text[128] = {};
        CFStringGetCString(static_cast<CFStringRef>(value), text, sizeof text, kCFStringEncodingUTF8);
        EXPECT_STREQ(text, e.text);
    }
    // The summary table ends with a row whose labelKey is NULL. Walking the table itself means
    // that a row added to it is checked here with no further edit.
    for (const _SummaryKeyTable* row = kOutputMainSummaryTable; row->labelKey; ++row) {
        CFOwned<CFStringRef> key(cfPath(row->labelKey));
        EXPECT_NE(CFDictionaryGetValueWithType(table.get(), key.get(), kQVTypeString), nullptr)
            << row->labelKey;
    }
    // The dialogs' field labels (alerts, summaries), their summary values and the 2M hints.
    for (const char* name :
         {"Secure1M_SecurePrintID", "Secure1M_SecurePrintKey", "Secure1P_Password",
          "Secure2M_SecurePrintID", "Secure2M_SecurePrintKey", "Secure2M_PopupUseSaveHint",
          "Secure2M_PopupHideSaveHint", "Box1M_FileName", "Box1M_BoxNumber",
          "Account1M_SectionName", "Account1M_SectionKey", "Email1_Address", "JobName1P_Auto",
          "Authentic1M_UserType", "Authentic1M_PublicUser", "Authentic1M_PrivateUser",
          "Authentic1M_UserName", "Authentic1M_UserKey", "ServerSet1M_ServerType",
          "ServerSet1M_ServerNum", "On", "Off", "Admin2M_CustomAESKey", "Admin3M_CustomAESKey",
          "Admin4M_CustomAESKey", "Admin4M_SecurePrintModeID", "Admin4M_SecurePrintModeIDPW",
          "NameServer2M_ConnectAlert", "NameServer2M_PublicCheckAlert", "NameServer2M_PublicUser",
          "NameServer3M_ServerType"}) {
        CFOwned<CFStringRef> key(cfPath(name));
        EXPECT_NE(CFDictionaryGetValueWithType(table.get(), key.get(), kQVTypeString), nullptr)
            << name;
    }
    // The name-server logins' field labels, per variant.
    for (const char* item :
         {"ServerName", "PublicUser", "UserName", "Password", "ProjectCode", "ProjectPassword"}) {
        // Keys are put together as in "NameServer1M_ServerName". The 2M is not in this list; the
        // keys looked up under its name are in the list above.
        for (const char* variant : {"1M", "3M"}) {
            std::string name = std::string("NameServer") + variant + "_" + item;
            CFOwned<CFStringRef> key(cfPath(name));
            EXPECT_NE(CFDictionaryGetValueWithType(table.get(), key.get(), kQVTypeString), nullptr)
                << name;
        }
    }
}

// Creates each option from the session's PPD by keyword and compares its default and its choices
// with the table.
TEST(OutputResources, PPDCarriesTheOptionsThePaneBinds)
{
    OutputSessionFixture fixture;
    PPDReference ppd = nullptr;
    ASSERT_EQ(GetPPDReference(fixture.session(), &ppd), 0);
    const struct
    {
        const char* keyword;
        const char* defaultChoice;
        // The choices joined by single spaces, in PPD order. Order counts: CustomAESEnable lists
        // False first, while the other switches list True first.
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
        {"UserType", "Private", "Public Private"},
        {"CertServerType", "None", "None ActiveDirectory LDAP NTLM"},
        {"CertServerNum", "1", "1 2 3 4 5"},
        {"JobNameType", "Auto", "Auto Manual"},
        {"PopupAuthentication", "False", "True False"},
        {"PopupAccountTrack", "False", "True False"},
        {"PopupSecurePrint", "False", "True False"},
        {"CustomAESEnable", "False", "False True"},
        {"NameServerEnable", "None", "None NameServer DeviceName"},
        {"NameServerPublic", "False", "True False"},
        {"NameCertServerType", "None", "None NameServer Device DeviceSection"},
    };
    // NULL becomes an empty string, so an option without a default shows up as a plain mismatch
    // and not as a crash.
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
        // The separator goes before each choice except the first, so two keys give "ID IDPW" with
        // no space at either end.
        for (CFIndex i = 0; i < CFArrayGetCount(option->keys); ++i)
            choices += (i ? " " : "") + text(CFArrayGetValueAtIndex(option->keys, i));
        EXPECT_EQ(choices, o.choices);
        // Each option is deleted inside the loop, before the PPD it was created from is freed.
        DeletePPDUIOption(option);
    }
    FreePPDReference(ppd);
}
