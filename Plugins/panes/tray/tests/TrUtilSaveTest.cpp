// Keeping the trays' paper: what the print settings, the model dictionary and the user
// settings file receive and give back, the preset rule, and the custom paper names stored for
// the other panes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppKit/NSString.h"
#include "TrUtil.h"
#include "TraySessionFixture.h"
#include "common/CFUtility.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVSession.h"

namespace {

// Trays Auto, Tray1, Tray2, Tray3; paper defaults Recycled, White, False, Normal, False.
const char* const kSection = "<key>MIB</key><dict/>";

// A value as comparable text: dictionaries as {key=value,...} in key order.
std::string sDump(CFTypeRef value)
{
    // Lets an absent value be told from an empty string or an empty dictionary.
    if (!value)
        return "(none)";
    if (CFGetTypeID(value) == CFStringGetTypeID())
        return NSStringToUTF8(static_cast<CFStringRef>(value));
    // Numbers, booleans and arrays are put in angle brackets, so the number 1 gives <1> and cannot
    // pass for the string "1".
    if (CFGetTypeID(value) != CFDictionaryGetTypeID())
        return "<" + NSDescriptionToUTF8(value) + ">";
    CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(value);
    CFIndex count = CFDictionaryGetCount(dictionary);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    // Fills both arrays in matching order, so they must have room for count entries each.
    CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    std::vector<std::pair<std::string, std::string>> entries;
    for (CFIndex i = 0; i < count; ++i)
        entries.emplace_back(NSDescriptionToUTF8(keys[static_cast<size_t>(i)]),
                             sDump(values[static_cast<size_t>(i)]));
    // CFDictionary promises no order of its keys. Sorting makes equal dictionaries give equal
    // text, and expected strings have to list their keys in this byte order.
    std::sort(entries.begin(), entries.end());
    std::string text = "{";
    // The text already holds the opening brace, so a size above 1 means an entry came before and a
    // comma is due. Values that are dictionaries were turned into text by the same function.
    for (const auto& entry : entries)
        text += (text.size() > 1 ? "," : "") + entry.first + "=" + entry.second;
    return text + "}";
}

// Goes through a dictionary copy, which the caller of a Create function owns; held releases it. If
// no copy is made the result is "(none)".
std::string sDump(PMPrintSettings settings)
{
    CFDictionaryRef copy = nullptr;
    PMPrintSettingsCreateDictionaryCopy(settings, &copy);
    CFOwned<CFDictionaryRef> held(copy);
    return sDump(held.get());
}

// The five paper values of a tray, "|"-joined.
std::string sPaper(TrContext* context, int64_t tray)
{
    std::string out;
    for (FourCharCode code : {kTrPropertyMediaType, kTrPropertyMediaColor, kTrPropertyMediaHole,
                              kTrPropertyMediaWeight, kTrPropertySecondSide})
        out += (out.empty() ? "" : "|") + sText(TrUtilGetTrayKey(context, tray, code));
    return out;
}

// A print-settings object from property-list text of a dictionary's inside (+1).
PMPrintSettings pSettings(const std::string& body)
{
    // The body goes into the XML as it is, so a body with & or < in a value would have to bring
    // them escaped.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                       body + "</dict></plist>";
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                         static_cast<CFIndex>(text.size())));
    // Option 0 asks for immutable containers. Owned here and released when the function ends,
    // while the settings object goes to the caller, who wraps it in PMOwned.
    CFOwned<CFPropertyListRef> plist(
        CFPropertyListCreateWithData(nullptr, data.get(), 0, nullptr, nullptr));
    PMPrintSettings settings = nullptr;
    PMPrintSettingsCreateWithDictionary(static_cast<CFDictionaryRef>(plist.get()), &settings);
    return settings;
}

// Takes the same property-list text as the print settings, so one string can serve as model
// dictionary or as settings. An empty body sets an empty dictionary, which is not the same as
// having none.
void vSetModel(QVSession session, const std::string& body)
{
    PMOwned model(pSettings(body));
    CFDictionaryRef copy = nullptr;
    PMPrintSettingsCreateDictionaryCopy(model.get(), &copy);
    CFOwned<CFDictionaryRef> held(copy);
    PDECoreSetModelDictionary(session, held.get());
}

// The dictionary is borrowed from the session and not released. The separate text tells a session
// without a model dictionary from one whose dictionary is empty, "{}".
std::string sModel(QVSession session)
{
    CFDictionaryRef model = PDECoreGetModelDictionary(session);
    return model ? sDump(model) : "(no model dictionary)";
}

// Old values for the tray's name and its five paper keys, chosen to differ from the defaults.
// After a save it is visible whether a key was overwritten, removed or left alone.
const char* const kSixKeys = "<key>QVInputSlot</key><string>Tray1</string>"
                             "<key>MediaType</key><string>Thick</string>"
                             "<key>QVMediaColor</key><string>Yellow</string>"
                             "<key>Prepunched</key><string>True</string>"
                             "<key>QVMediaWeight</key><string>Heavy</string>"
                             "<key>MediaPreprinted</key><string>True</string>";

} // namespace

// The container number decides where the paper goes: 1 writes the current tray to the settings and
// the trays to the model dictionary, 2 keeps a list in the settings when the save box is on, 3
// keeps no list.
TEST(TrUtilSaveContext, WritesTheCurrentTrayAndEveryTraysPaper)
{
    struct Case
    {
        const char* name;
        int container;
        std::function<void(TrContext&, QVSession)> arrange;
        std::string before; // the dictionary's inside before the save
        int result;
        std::string saved;
        std::string model;
    };
    // The stored keys have other names than the properties: the hole is Prepunched and the second
    // side is MediaPreprinted, so the True set on tray 0 below appears as MediaPreprinted=True.
    const std::string autoPaper = "MediaPreprinted=True,MediaType=Thick,Prepunched=False,"
                                  "QVMediaColor=White,QVMediaWeight=Normal";
    const std::string plain = "MediaPreprinted=False,MediaType=Recycled,Prepunched=False,"
                              "QVMediaColor=White,QVMediaWeight=Normal";
    const std::string tray2 = "MediaPreprinted=False,MediaType=Plain,Prepunched=False,"
                              "QVMediaColor=White,QVMediaWeight=Normal";
    // Changes trays 0 and 2 only. Tray1 and Tray3 keep the defaults and so must be stored with the
    // text in plain.
    auto paper = [](TrContext& c, QVSession) {
        TrUtilSetTrayKey(&c, 0, kTrPropertyMediaType, CFSTR("Thick"));
        TrUtilSetTrayKey(&c, 0, kTrPropertySecondSide, CFSTR("True"));
        TrUtilSetTrayKey(&c, 2, kTrPropertyMediaType, CFSTR("Plain"));
    };
    // The current tray is 0, so its paper replaces the old keys: Tray1 becomes Auto, Yellow
    // becomes White, Heavy becomes Normal. The save box is off and is written as False.
    const std::string printSettings =
        "{MediaPreprinted=True,MediaType=Thick,Prepunched=False,QVInputSlot=Auto,"
        "QVMediaColor=White,QVMediaWeight=Normal,TrayListSaveConfig=False}";
    const std::string allTrays = "{TrayListSetting={Auto={" + autoPaper + "},Tray1={" + plain +
                                 "},Tray2={" + tray2 + "},Tray3={" + plain + "}}}";
    // The automatic tray is not stored in the user file. In Tray1 the old Thick gives way to
    // Recycled, but the key Tag, which is no paper key, survives, and so does the entry Other,
    // which names no tray of this PPD.
    const std::string fileTrays = "{Other={MediaType=Thick},Tray1={" + plain +
                                  ",Tag=kept},Tray2={" + tray2 + "},Tray3={" + plain + "}}";
    const Case cases[] = {
        {"print settings on the automatic tray, every tray in the model dictionary", 1, paper, "",
         1, printSettings, allTrays},
        {"print settings without a model dictionary", 1,
         [&](TrContext& c, QVSession session) {
             // The paper is set as in the case before, then the model dictionary is taken away.
             // The settings must come out the same, and the save must not create a dictionary.
             paper(c, session);
             PDECoreSetModelDictionary(session, nullptr);
         },
         "", 1, printSettings, "(no model dictionary)"},
        {"user file, save box off: the tray keys and the list go", 2, paper,
         "<key>TrayListSetting</key><dict/><key>Other</key><string>x</string>", 1,
         "{Other=x,TrayListSaveConfig=False}", "{}"},
        {"user file, save box on: trays 1 and up over what the list held", 2,
         [&](TrContext& c, QVSession session) {
             paper(c, session);
             c.saveToPlist = 1;
         },
         "<key>TrayListSetting</key><dict><key>Tray1</key><dict><key>MediaType</key>"
         "<string>Thick</string><key>Tag</key><string>kept</string></dict><key>Other</key><dict>"
         "<key>MediaType</key><string>Thick</string></dict></dict>",
         1, "{TrayListSaveConfig=True,TrayListSetting=" + fileTrays + "}", "{}"},
        {"a current tray equal to the count saves nothing", 1,
         [](TrContext& c, QVSession) { c.trayIndex = c.trayCount; }, "", 0, "{}", "{}"},
        {"another container: the tray keys go, no list", 3, paper, "", 1,
         "{TrayListSaveConfig=False}", "{}"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeTraySection(kSection);
        TrContext& c = fixture.setup();
        // Auto and Tray1 to Tray3. The expected lists name these four, and the refusal case uses
        // the count as the first tray number that is not valid.
        ASSERT_EQ(c.trayCount, 4);
        k.arrange(c, fixture.session());
        PMOwned dictionary(pSettings(kSixKeys + k.before));
        EXPECT_EQ(TrUtilSaveContext(&c, dictionary.get(), k.container, fixture.session()),
                  k.result);
        std::string saved = sDump(dictionary.get());
        // A refused save must leave the dictionary as it was, so it is compared with a fresh one
        // made from the same keys and not with the text in saved.
        if (k.result == 0)
            EXPECT_EQ(saved, sDump(PMOwned(pSettings(kSixKeys)).get())) << "changed on refusal";
        else
            EXPECT_EQ(saved, k.saved);
        // Checked for each container: "{}" means that a save to a user file or another container
        // did not touch the session's model dictionary.
        EXPECT_EQ(sModel(fixture.session()), k.model);
    }
}

// Loading mirrors the save: container 1 takes the tray from the settings and the paper from the
// model dictionary, 2 takes the paper from the settings' own list if the box is on, 3 takes the
// box alone.
TEST(TrUtilLoadContext, TakesTheCurrentTrayAndTheStoredPaper)
{
    // tray0 and tray1 are the expected papers of trays 0 and 1. They are checked apart because a
    // user file fills trays from 1 up and a model dictionary fills the automatic tray too.
    struct Case
    {
        const char* name;
        int container;
        const char* model; // the model dictionary's inside; NULL: none
        std::string loaded;
        int64_t trayIndex;
        int saveToPlist;
        const char* tray0;
        const char* tray1;
    };
    // Used both as a model dictionary and inside a user file. Two entries of Tray1 are unusable on
    // purpose: Glossy is not a weight the PPD offers, and Prepunched is a number where a string is
    // needed.
    const char* const list =
        "<key>TrayListSetting</key><dict>"
        "<key>Auto</key><dict><key>MediaType</key><string>Plain</string></dict>"
        "<key>Tray1</key><dict><key>MediaType</key><string>Thick</string>"
        "<key>QVMediaColor</key><string>Yellow</string><key>QVMediaWeight</key>"
        "<string>Glossy</string><key>Prepunched</key><integer>1</integer></dict></dict>";
    const char* const defaults = "Recycled|White|False|Normal|False";
    // Thick and Yellow are taken from the list. The unknown weight gives Normal, the number gives
    // False, and the second side, which the list does not name, is False as well.
    const char* const tray1 = "Thick|Yellow|False|Normal|False";
    // Tray9 is not in the PPD, so the current tray is 0. Without a model dictionary Tray3 is still
    // made current, index 3, but the papers stay at their defaults. In a user file the Auto entry
    // with Plain is passed over, and a list or an entry that is no dictionary changes nothing,
    // although the box itself is still taken as on.
    const Case cases[] = {
        {"print settings: the tray named, every tray from the model dictionary; a choice "
         "gone or of another type gives the default",
         1, list, "<key>QVInputSlot</key><string>Tray2</string>", 2, 0,
         "Plain|White|False|Normal|False", tray1},
        {"print settings without a tray: the PPD's default tray", 1, list, "", 0, 0,
         "Plain|White|False|Normal|False", tray1},
        {"a tray the PPD does not have", 1, "", "<key>QVInputSlot</key><string>Tray9</string>", 0,
         0, defaults, defaults},
        {"no model dictionary: the tray only", 1, nullptr,
         "<key>QVInputSlot</key><string>Tray3</string>", 3, 0, defaults, defaults},
        {"user file, box on (any case): trays 1 and up", 2, "",
         std::string("<key>TrayListSaveConfig</key><string>true</string>") + list, 0,
         1, defaults, tray1},
        {"user file, box off: nothing", 2, "",
         std::string("<key>TrayListSaveConfig</key><string>False</string>") + list, 0,
         0, defaults, defaults},
        {"user file, a list of another type", 2, "",
         "<key>TrayListSaveConfig</key><string>True</string><key>TrayListSetting</key>"
         "<array><string>Tray1</string></array>",
         0, 1, defaults, defaults},
        {"user file, an entry of another type", 2, "",
         "<key>TrayListSaveConfig</key><string>True</string><key>TrayListSetting</key><dict>"
         "<key>Tray1</key><string>Thick</string></dict>",
         0, 1, defaults, defaults},
        {"another container: the save box only", 3, "",
         std::string("<key>TrayListSaveConfig</key><string>True</string>") + list, 0,
         1, defaults, defaults},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeTraySection(kSection);
        TrContext& c = fixture.setup();
        // NULL removes the dictionary and "" sets an empty one; the two are separate situations
        // for the load.
        if (k.model)
            vSetModel(fixture.session(), k.model);
        else
            PDECoreSetModelDictionary(fixture.session(), nullptr);
        PMOwned dictionary(pSettings(k.loaded));
        // The result is 1 throughout: unusable or absent entries are skipped and do not make the
        // load fail.
        EXPECT_EQ(TrUtilLoadContext(&c, dictionary.get(), k.container, fixture.session()), 1);
        EXPECT_EQ(c.trayIndex, k.trayIndex);
        EXPECT_EQ(c.saveToPlist, k.saveToPlist);
        EXPECT_EQ(sPaper(&c, 0), k.tray0);
        EXPECT_EQ(sPaper(&c, 1), k.tray1);
    }
}

// Save and load are checked against each other here, without fixed text, so a key written under
// one name and read under another would show.
TEST(TrUtilSaveContext, WhatTheUserFileKeepsLoadsBack)
{
    TraySessionFixture fixture;
    fixture.writeTraySection(kSection);
    TrContext& saved = fixture.setup();
    saved.saveToPlist = 1;
    // Trays 1 and 3 get values that differ from the defaults, since a load that did nothing would
    // otherwise look right. Tray 0 is left alone because the user file does not carry it.
    TrUtilSetTrayKey(&saved, 1, kTrPropertyMediaType, CFSTR("Custom1_2nd"));
    TrUtilSetTrayKey(&saved, 3, kTrPropertyMediaWeight, CFSTR("Heavy"));
    TrUtilSetTrayKey(&saved, 3, kTrPropertySecondSide, CFSTR("True"));
    PMOwned file(pSettings(""));
    ASSERT_EQ(TrUtilSaveContext(&saved, file.get(), 2, fixture.session()), 1);

    // A second fixture with its own context: the values compared below can reach it only through
    // the file object.
    TraySessionFixture other;
    other.writeTraySection(kSection);
    TrContext& loaded = other.setup();
    ASSERT_EQ(TrUtilLoadContext(&loaded, file.get(), 2, other.session()), 1);
    EXPECT_EQ(loaded.saveToPlist, 1);
    for (int64_t tray = 0; tray < 4; ++tray)
        EXPECT_EQ(sPaper(&loaded, tray), sPaper(&saved, tray)) << "tray " << tray;
}

// The trays go back to their defaults only if the caller says it may be a preset and the
// dictionary lacks the mark of a customised one. Either condition alone is not enough.
TEST(TrUtilResetIfPlainPreset, OnlyAPresetWithoutTrayDataResetsTheTrays)
{
    struct Case
    {
        const char* name;
        const char* dictionary;
        bool couldBePreset;
        bool reset;
    };
    const Case cases[] = {
        {"a preset without tray data", "", true, true},
        {"a customised preset", "<key>IsPresetCustom</key><string>True</string>", true, false},
        {"no preset", "", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeTraySection(kSection);
        TrContext& c = fixture.setup();
        // Tray 0 is changed too, to show that a reset leaves the automatic tray as it is.
        for (int64_t tray : {0, 2})
            TrUtilSetTrayKey(&c, tray, kTrPropertyMediaType, CFSTR("Thick"));
        PMOwned dictionary(pSettings(k.dictionary));
        TrUtilResetIfPlainPreset(&c, dictionary.get(), k.couldBePreset);
        EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 0, kTrPropertyMediaType)), "Thick");
        // In the reset case tray 2 goes from Thick back to Recycled, the PPD's default type.
        EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 2, kTrPropertyMediaType)),
                  k.reset ? "Recycled" : "Thick");
    }
}

TEST(TrUtilSavePrtCustom, StoresThePrintersPaperNamesForEveryTray)
{
    TraySessionFixture fixture;
    fixture.writeTraySection(kSection);
    TrContext& c = fixture.setup();
    ASSERT_EQ(c.customMediaCount, 7);
    // Custom1 (3) has a name and a type; Custom1_2nd (4) a type only; Custom2 (5) a name only.
    vTrOptionSetValue(&c.customMediaList[3].optMediaType, CFSTR("Custom1"));
    // The characters <, & and > have a meaning in XML. The name must come back from the stored
    // file unchanged.
    vTrOptionSetValue(&c.customMediaList[3].optMediaTypeName, CFSTR("Glossy <&> 120"));
    vTrOptionSetValue(&c.customMediaList[4].optMediaType, CFSTR("Custom1_2nd"));
    vTrOptionSetValue(&c.customMediaList[5].optMediaTypeName, CFSTR("Letterhead"));
    // An entry that has nothing to do with papers; it has to survive next to the new MIBCustom.
    fixture.writeUserFile("<key>Kept</key><string>yes</string>");
    // The dialog holds a conversion (taken from the file): it is replaced.
    ASSERT_NE(PDECoreGetContextArgument(fixture.session()), nullptr);
    ASSERT_TRUE(PDECoreGetContextArgument(fixture.session())->convertDictionary);

    EXPECT_EQ(TrUtilSavePrtCustom(&c, fixture.session()), 0);
    CFOwned<CFDictionaryRef> file(fixture.copyUserFile());
    ASSERT_TRUE(file);
    // Only Custom1 is stored, because it alone has both a type and a name. The type becomes
    // CSTValue and the printer's name DeviceName.
    const std::string papers = "{Custom1={CSTValue=Custom1,DeviceName=Glossy <&> 120}}";
    // The same papers are stored once under MediaType and once for each of the four trays, the
    // automatic one included.
    EXPECT_EQ(sDump(file.get()), "{Kept=yes,MIBCustom={MediaType=" + papers +
                                     ",MediaType-Auto=" + papers + ",MediaType-Tray1=" + papers +
                                     ",MediaType-Tray2=" + papers + ",MediaType-Tray3=" + papers +
                                     "}}");
    // Asks the session and not the file: the dialog's own conversion must already give the new
    // name, without the dialog being opened again.
    EXPECT_EQ(sText(MyTicketGetConvertedSetting(fixture.session(), CFSTR("MediaType-Tray2"),
                                                CFSTR("Custom1"), 2)),
              "Glossy <&> 120");
}

TEST(TrUtilSavePrtCustom, WithoutAUserFileOrAConversionOnlyWhatIsThereChanges)
{
    TraySessionFixture fixture;
    fixture.writeTraySection(kSection);
    TrContext& c = fixture.setup();
    vTrOptionSetValue(&c.customMediaList[3].optMediaType, CFSTR("Custom1"));
    vTrOptionSetValue(&c.customMediaList[3].optMediaTypeName, CFSTR("Glossy"));

    // No user file: nothing is stored, the conversion stays as it was.
    ASSERT_EQ(fixture.copyUserFile(), nullptr);
    // A user file that does not exist is no error: the result is 0 and no file is created.
    EXPECT_EQ(TrUtilSavePrtCustom(&c, fixture.session()), 0);
    EXPECT_EQ(fixture.copyUserFile(), nullptr);
    EXPECT_EQ(MyTicketGetConvertedSetting(fixture.session(), CFSTR("MediaType"), CFSTR("Custom1"),
                                          2),
              nullptr);

    // A discarded conversion stays discarded; the file still gets the names.
    fixture.writeUserFile("");
    // Order matters: the file exists by now, so the save has names to store and could also fill a
    // conversion. It must do the first and not bring back the second.
    DeleteJobTicketConvertDictionary(fixture.session());
    EXPECT_EQ(TrUtilSavePrtCustom(&c, fixture.session()), 0);
    EXPECT_FALSE(PDECoreGetContextArgument(fixture.session())->convertDictionary);
    CFOwned<CFDictionaryRef> file(fixture.copyUserFile());
    // A search is enough here, as the full layout of the file is checked in the test before; the
    // whole text is printed on failure.
    EXPECT_NE(sDump(file.get()).find("DeviceName=Glossy"), std::string::npos) << sDump(file.get());
}
