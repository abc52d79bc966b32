// Building the tray context from the PPD and the "Tray" section: trays, identifiers, specs,
// key tables, defaults, and what missing or malformed sections give; accessors and reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TrUtil.h"
#include "TraySessionFixture.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVPaths.h"

namespace {

// The identifier is a C string that may be null. A std::string must not be built from null, so a
// missing one becomes the text "(none)", which the expected strings below can spell out.
std::string sOid(const TrOption& option)
{
    return option.oid ? option.oid : "(none)";
}

// Every identifier of a tray, "|"-joined, for one comparison per tray.
std::string sTrayOids(const TrListItem& item)
{
    return sOid(item.optInputSlot) + "|" + sOid(item.optMediaType) + "|" +
           sOid(item.optMediaColor) + "|" + sOid(item.optMediaHole) + "|" +
           sOid(item.optMediaWeight) + "|" + sOid(item.optSecondSide);
}

const char* const kSixBases = "<key>BaseOid</key><dict>"
                              "<key>InputSlot</key><string>1.9.1</string>"
                              "<key>MediaType</key><string>1.9.2</string>"
                              "<key>MediaColor</key><string>1.9.3</string>"
                              "<key>MediaHole</key><string>1.9.4</string>"
                              "<key>MediaWeight</key><string>1.9.5</string>"
                              "<key>SecondSide</key><string>1.9.6</string></dict>";

} // namespace

// Runs the setup on the V4620 resources instead of a handwritten section, so the expected counts,
// indexes and identifiers below have to change together with those two files.
TEST(TrContext, ShippedSectionAndPPDDescribeEveryTray)
{
    TraySessionFixture fixture(sSourcePath("Resources/V4620/V4620.ppd"));
    fixture.writeCustomInfoText(nullptr);
    // The copy has to come before setup() reads the section, and after the call above: without an
    // overwrite option copy_file throws when the target already exists.
    std::filesystem::copy_file(sSourcePath("Resources/V4620/CustomInfo.plist"),
                               sQVModelPlistPath(kQVCustomInfoFileName));
    TrContext& c = fixture.setup();
    EXPECT_EQ(fixture.setupResult, 1);
    // This must stop the test on failure, because the loop and the checks below index the list up
    // to 6.
    ASSERT_EQ(c.trayCount, 7);
    const char* const keys[] = {"Auto", "Tray1", "Tray2", "Tray3", "Tray4", "Tray5", "Manual"};
    // The index is the row in the printer's tables, not the position in the list. They agree for
    // Tray1 to Tray5 and the manual feed, but "Auto" has no row and carries -1.
    const int64_t indexes[] = {-1, 1, 2, 3, 4, 5, 6};
    for (int t = 0; t < 7; ++t) {
        SCOPED_TRACE(keys[t]);
        EXPECT_EQ(sText(c.trayList[t].key), keys[t]);
        EXPECT_EQ(c.trayList[t].mibIndex, indexes[t]);
        EXPECT_EQ(c.trayList[t].enable, 1);
        // After setup each tray holds its own name as input slot and the default paper type,
        // before any printer has been asked.
        EXPECT_EQ(sText(TrUtilGetTrayKey(&c, t, kTrPropertyInputSlot)), keys[t]);
        EXPECT_EQ(sText(TrUtilGetTrayKey(&c, t, kTrPropertyMediaType)), "Plain");
    }
    // An index of -1 yields no identifier for any property, although the section has all six
    // bases.
    EXPECT_EQ(sTrayOids(c.trayList[0]), "(none)|(none)|(none)|(none)|(none)|(none)");
    // Tray2 has index 2. The last number is that index and the one before it tells the property,
    // from 1 for the input slot to 6 for the second side.
    EXPECT_EQ(sTrayOids(c.trayList[2]),
              "1.3.6.1.4.1.32473.1.2.1.1.2|1.3.6.1.4.1.32473.1.2.1.2.2|"
              "1.3.6.1.4.1.32473.1.2.1.3.2|1.3.6.1.4.1.32473.1.2.1.4.2|"
              "1.3.6.1.4.1.32473.1.2.1.5.2|1.3.6.1.4.1.32473.1.2.1.6.2");
    // The manual feed is a tray of the printer's tables like the others: a query reads it.
    EXPECT_EQ(sTrayOids(c.trayList[6]),
              "1.3.6.1.4.1.32473.1.2.1.1.6|1.3.6.1.4.1.32473.1.2.1.2.6|"
              "1.3.6.1.4.1.32473.1.2.1.3.6|1.3.6.1.4.1.32473.1.2.1.4.6|"
              "1.3.6.1.4.1.32473.1.2.1.5.6|1.3.6.1.4.1.32473.1.2.1.6.6");
    // The model's PPD has all six properties, and the printer reports them.
    for (FourCharCode code : {kTrPropertyInputSlot, kTrPropertyMediaType, kTrPropertyMediaColor,
                              kTrPropertyMediaHole, kTrPropertyMediaWeight,
                              kTrPropertySecondSide}) {
        // The two flags have different sources: hasPPDKey says that the PPD offers the property,
        // isEnable that the section has a base identifier for it. Other tests here have one
        // without the other.
        EXPECT_EQ(pTrSpecForCode(&c, code)->hasPPDKey, 1);
        EXPECT_EQ(pTrSpecForCode(&c, code)->isEnable, 1);
    }
    // These count the rows of the key tables in the section, not the choices in the PPD.
    EXPECT_EQ(c.specMediaType.keyCount, 16);
    EXPECT_EQ(c.specMediaColor.keyCount, 5);
    EXPECT_EQ(c.defSaveState, 0);
    EXPECT_EQ(c.debug.bLoopBackEnable, 0);
    // Custom papers and their second sides share the printer's row; standard types have none.
    ASSERT_EQ(c.customMediaCount, 16);
    const struct
    {
        // Position in customMediaList, which also holds the standard types; it is unrelated to
        // mibIndex. "Custom1" is at position 10 and has index 1.
        int index;
        const char* key;
        int64_t mibIndex;
        const char* nameOid;
    } papers[] = {
        {0, "Plain", -1, "(none)"},
        {10, "Custom1", 1, "1.3.6.1.4.1.32473.1.3.1.7.1"},
        {12, "Custom3", 3, "1.3.6.1.4.1.32473.1.3.1.7.3"},
        {13, "Custom1_2nd", 1, "1.3.6.1.4.1.32473.1.3.1.7.1"},
    };
    // "Custom1_2nd" expects the same index and the same name identifier as "Custom1", so one name
    // read from the printer serves both sides of the paper.
    for (const auto& p : papers) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(sText(c.customMediaList[p.index].key), p.key);
        EXPECT_EQ(c.customMediaList[p.index].mibIndex, p.mibIndex);
        EXPECT_EQ(sOid(c.customMediaList[p.index].optMediaTypeName), p.nameOid);
    }
    // What the printer's values select.
    const struct
    {
        // The order is media type, colour, hole, weight, second side, as in the arguments of
        // TrUtilFindOptionKey. Swapping two of them would still compile and match other rows.
        int32_t values[5];
        const char* type;
    } matches[] = {
        {{3, -1, -1, -1, -1}, "Thick1"},
        {{1, 1, 0, 1, 0}, "Plain"},
        {{1, 1, 0, 1, 1}, "Plain_2nd"},
        {{101, 0, 0, 0, 0}, "Custom1"},
        {{103, 2, 0, 2, 1}, "Custom3_2nd"},
    };
    // The second and third entries differ only in the last value: 0 gives "Plain" and 1 gives
    // "Plain_2nd". The first entry shows that a paper can be found with only its type known and
    // the rest at -1.
    for (const auto& m : matches) {
        SCOPED_TRACE(m.type);
        CFStringRef type = nullptr;
        const int32_t* v = m.values;
        // The last argument switches the debug lines; 0 keeps the log quiet.
        EXPECT_TRUE(TrUtilFindOptionKey(&c.specMediaType, v[0], v[1], v[2], v[3], v[4], &type, 0));
        EXPECT_EQ(sText(type), m.type);
    }
    CFStringRef weight = nullptr;
    // The weight property has its own key table but is asked with the same five values. Here the
    // fourth one, 3, leads to "Heavy".
    EXPECT_TRUE(TrUtilFindOptionKey(&c.specMediaWeight, 1, 1, 0, 3, 0, &weight, 0));
    EXPECT_EQ(sText(weight), "Heavy");
}

// Follows an index from "TrayIndex" into mibIndex and on into the identifiers. Only an index of at
// least 1 that fits in 32 signed bits makes identifiers; 0 and -1 both make none.
TEST(TrContext, TrayIndexAndBaseOidGiveTheIdentifiers)
{
    struct Case
    {
        const char* name;
        const char* mib;
        // Expected indexes in list order: Auto, Tray1, Tray2, Tray3.
        int64_t index[4];
        const char* tray1Oids;
        // Expected isEnable of the colour property. It depends on the bases alone: the case
        // without "TrayIndex" still expects 1, although no tray gets an identifier.
        UInt8 colourEnabled;
    };
    const std::string bases = kSixBases;
    const std::string noIndex = bases;
    // A plain number is stored as it stands, even 0 or -1. The text "4" for Auto is not converted,
    // so its index is 0 and not 4.
    const std::string numbers = "<key>TrayIndex</key><dict><key>Tray1</key><integer>7</integer>"
                                "<key>Tray2</key><integer>0</integer>"
                                "<key>Tray3</key><integer>-1</integer>"
                                "<key>Auto</key><string>4</string></dict>" +
                                bases;
    // The array's only entry has no "Index", so nothing is picked and Tray2 gets -1. Auto and
    // Tray3 are missing from the dictionary and get -1 too, whereas all trays get 0 when the whole
    // dictionary is missing.
    const std::string array = "<key>TrayIndex</key><dict><key>Tray1</key><integer>7</integer>"
                              "<key>Tray2</key><array><dict/></array></dict>" +
                              bases;
    // 4294967297 would read tray 1's row for tray 1 again, 2147483648 a negative row.
    const std::string huge = "<key>TrayIndex</key><dict>"
                             "<key>Tray1</key><integer>4294967297</integer>"
                             "<key>Tray2</key><integer>2147483648</integer>"
                             "<key>Tray3</key><integer>2147483647</integer></dict>" +
                             bases;
    const Case cases[] = {
        {"no TrayIndex: index 0, no identifiers", noIndex.c_str(), {0, 0, 0, 0},
         "(none)|(none)|(none)|(none)|(none)|(none)", 1},
        {"numbers as they stand, a text leaves 0", numbers.c_str(), {0, 7, 0, -1},
         "1.9.1.7|1.9.2.7|1.9.3.7|1.9.4.7|1.9.5.7|1.9.6.7", 1},
        {"a conditions array picking none, trays not named", array.c_str(), {-1, 7, -1, -1},
         "1.9.1.7|1.9.2.7|1.9.3.7|1.9.4.7|1.9.5.7|1.9.6.7", 1},
        {"the first missing base ends the identifiers",
         "<key>TrayIndex</key><dict><key>Tray1</key><integer>2</integer></dict>"
         "<key>BaseOid</key><dict><key>InputSlot</key><string>1.9.1</string>"
         "<key>MediaType</key><string>1.9.2</string>"
         "<key>MediaHole</key><string>1.9.4</string></dict>",
         {-1, 2, -1, -1}, "1.9.1.2|1.9.2.2|(none)|(none)|(none)|(none)", 0},
        {"indexes past INT32_MAX are not in the printer's tables", huge.c_str(),
         {-1, -1, -1, 2147483647}, "(none)|(none)|(none)|(none)|(none)|(none)", 1},
        {"a base that is no ASCII text stays empty, the next ones are built",
         "<key>TrayIndex</key><dict><key>Tray1</key><integer>3</integer></dict>"
         "<key>BaseOid</key><dict><key>InputSlot</key><string>1.9.\xC3\xA9</string>"
         "<key>MediaType</key><integer>5</integer>"
         "<key>MediaColor</key><string>1.9.3</string></dict>",
         {-1, 3, -1, -1}, "(none)|(none)|1.9.3.3|(none)|(none)|(none)", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new fixture for each case, so that no section or context is carried over from the case
        // before.
        TraySessionFixture fixture;
        fixture.writeTraySection((std::string("<key>MIB</key><dict>") + k.mib + "</dict>").c_str());
        TrContext& c = fixture.setup();
        // The fixture's own PPD lists four trays whatever the section says; the section adds only
        // indexes and identifiers.
        ASSERT_EQ(c.trayCount, 4);
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(c.trayList[t].mibIndex, k.index[t]) << "tray " << t;
        EXPECT_EQ(sTrayOids(c.trayList[1]), k.tray1Oids);
        // No case gives Tray2 a usable index: it is 0, picked from nothing, unnamed or too large.
        // Its identifiers must stay empty while Tray1's are built.
        EXPECT_EQ(sTrayOids(c.trayList[2]), "(none)|(none)|(none)|(none)|(none)|(none)");
        EXPECT_EQ(c.specMediaColor.isEnable, k.colourEnabled);
        // A tray without identifiers is still listed under its own name.
        EXPECT_EQ(c.trayList[3].enable, 1);
        EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 3, kTrPropertyInputSlot)), "Tray3");
    }
}

// Custom papers use "CMIndex" and "CMBaseOid" the way trays use "TrayIndex" and "BaseOid", with a
// seventh base, "MediaTypeName", for the name the user gave the paper at the printer.
TEST(TrContext, CustomPapersTakeTheirOwnIndexesAndNameIdentifier)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict>"
                             "<key>CMIndex</key><dict><key>Custom1</key><integer>1</integer>"
                             "<key>Custom2</key><integer>2</integer></dict>"
                             "<key>CMBaseOid</key><dict><key>InputSlot</key><string>2.1</string>"
                             "<key>MediaType</key><string>2.2</string>"
                             "<key>MediaColor</key><string>2.3</string>"
                             "<key>MediaHole</key><string>2.4</string>"
                             "<key>MediaWeight</key><string>2.5</string>"
                             "<key>SecondSide</key><string>2.6</string>"
                             "<key>MediaTypeName</key><string>2.7</string></dict></dict>");
    TrContext& c = fixture.setup();
    ASSERT_EQ(c.customMediaCount, 7);
    // Position 5 comes from the order of the PPD's paper types. The key is checked first, so a
    // change in that PPD shows up as a wrong key and not as a puzzling index.
    const CmListItem& custom2 = c.customMediaList[5];
    EXPECT_EQ(sText(custom2.key), "Custom2");
    EXPECT_EQ(custom2.mibIndex, 2);
    // The base "2.2" and the paper's index 2 make "2.2.2"; the name identifier on the next line is
    // made the same way from "2.7".
    EXPECT_EQ(sOid(custom2.optMediaType), "2.2.2");
    EXPECT_EQ(sOid(custom2.optMediaTypeName), "2.7.2");
    // The section has an "InputSlot" base for custom papers, but a paper has no input slot choice,
    // so this value stays null.
    EXPECT_EQ(custom2.optInputSlot.value, nullptr);
    EXPECT_EQ(c.customMediaList[0].mibIndex, -1); // "Plain" is not among the custom papers
    EXPECT_EQ(c.customMediaList[0].optMediaTypeName.oid, nullptr);
    // Trays have no "TrayIndex" here: none of them gets identifiers from "CMBaseOid".
    EXPECT_EQ(c.trayList[1].optMediaType.oid, nullptr);
}

// Where a tray or paper sits in the printer's tables can depend on the installed options:
// panekit picks the index from the conditions, and an index below 1 means none.
TEST(TrContext, ConditionsArraysPickTheIndexOfATrayAndOfACustomPaper)
{
    TraySessionFixture fixture;
    // The index with the paper feed unit installed, else the other one.
    auto pick = [](int64_t installed, int64_t otherwise) {
        // The first entry holds only with the unit installed. The second has no conditions and so
        // applies otherwise: pick(3, 2) means row 3 with the unit and row 2 without it.
        return "<array><dict><key>Conditions</key><dict><key>PaperFeedUnit</key>"
               "<string>Installed</string></dict><key>Index</key><integer>" +
               std::to_string(installed) +
               "</integer></dict><dict><key>Index</key><integer>" + std::to_string(otherwise) +
               "</integer></dict></array>";
    };
    // Tray1 gets the same index either way, Tray2 moves, Tray3 drops out without the unit, and
    // Auto is out of range in both cases. The two custom papers repeat the moving and the
    // out-of-range case.
    fixture.writeTraySection(("<key>MIB</key><dict>"
                              "<key>TrayIndex</key><dict><key>Tray1</key>" + pick(1, 1) +
                              "<key>Tray2</key>" + pick(3, 2) +
                              "<key>Tray3</key>" + pick(4, 0) +
                              "<key>Auto</key>" + pick(4294967297, 4294967297) + "</dict>" +
                              kSixBases +
                              "<key>CMIndex</key><dict><key>Custom1</key>" + pick(6, 5) +
                              "<key>Custom2</key>" + pick(7, 2147483648) + "</dict>"
                              "<key>CMBaseOid</key><dict><key>InputSlot</key><string>2.1</string>"
                              "<key>MediaType</key><string>2.2</string></dict></dict>")
                                 .c_str());
    TrContext& c = fixture.setup();
    ASSERT_EQ(c.trayCount, 4);
    EXPECT_EQ(c.trayList[1].mibIndex, 1);
    // The fixture has no paper feed unit installed, so pick(3, 2) gives 2 and the identifier below
    // ends in ".2".
    EXPECT_EQ(c.trayList[2].mibIndex, 2);
    EXPECT_EQ(sOid(c.trayList[2].optMediaType), "1.9.2.2");
    // Without the unit the third tray is not in the printer's tables.
    EXPECT_EQ(c.trayList[3].mibIndex, -1);
    // A picked 0 is turned into -1, while a plain integer 0 in "TrayIndex" stays 0 in mibIndex.
    // Neither leads to an identifier.
    EXPECT_EQ(c.trayList[3].optInputSlot.oid, nullptr);
    const CmListItem& custom1 = c.customMediaList[3];
    // Stops here if the PPD's order changed, since the checks below would then look at another
    // paper.
    ASSERT_EQ(sText(custom1.key), "Custom1");
    EXPECT_EQ(custom1.mibIndex, 5);
    EXPECT_EQ(sOid(custom1.optMediaType), "2.2.5");
    // A picked index past INT32_MAX names no row of the printer's tables.
    EXPECT_EQ(c.trayList[0].mibIndex, -1);
    EXPECT_EQ(c.trayList[0].optMediaType.oid, nullptr);
    const CmListItem& custom2 = c.customMediaList[5];
    ASSERT_EQ(sText(custom2.key), "Custom2");
    // 2147483648 is one more than INT32_MAX. It must end as -1; cut to 32 bits it would be a
    // negative row.
    EXPECT_EQ(custom2.mibIndex, -1);
    EXPECT_EQ(custom2.optMediaTypeName.oid, nullptr);
}

// A section that is absent or unusable is not an error: setup returns 1 and leaves a context
// without trays. The checks after it make sure that the accessors cope with such a context.
TEST(TrContext, MissingOrMalformedSectionsGiveAnEmptyContext)
{
    struct Case
    {
        const char* name;
        const char* fileText; // NULL: no file
        int result;
        int64_t trays;
    };
    // Only the opening of the file; each text below has to close the plist element itself.
    const char* const kHeader =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    // The save default is set to true here, so the later check for defSaveState 0 shows that
    // without "MIB" the "TrayList" part is not applied either.
    const std::string noMib = std::string(kHeader) +
                              "<dict><key>Tray</key><dict><key>TrayList</key><dict>"
                              "<key>TrayListSaveConfig</key><dict><key>Default</key><true/>"
                              "</dict></dict></dict></dict></plist>";
    const std::string mibText =
        std::string(kHeader) + "<dict><key>Tray</key><dict><key>MIB</key><string>x</string>"
                               "</dict></dict></plist>";
    const std::string trayArray =
        std::string(kHeader) + "<dict><key>Tray</key><array/></dict></plist>";
    const Case cases[] = {
        {"no custom-information file", nullptr, 1, 0},
        {"a file that is no property list", "<plist><dict><key>Tray", 1, 0},
        {"a \"Tray\" that is no dictionary", trayArray.c_str(), 1, 0},
        {"no \"MIB\": nothing else is read", noMib.c_str(), 1, 0},
        {"a \"MIB\" that is no dictionary", mibText.c_str(), 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeCustomInfoText(k.fileText);
        TrContext& c = fixture.setup();
        EXPECT_EQ(fixture.setupResult, k.result);
        EXPECT_EQ(c.trayCount, k.trays);
        EXPECT_EQ(c.customMediaCount, 0);
        // A null ppd means that the property was not bound to a PPD option, even though the
        // fixture's PPD is readable.
        EXPECT_EQ(c.specMediaType.ppd, nullptr);
        EXPECT_EQ(c.defSaveState, 0);
        EXPECT_EQ(c.saveToPlist, 0);
        EXPECT_EQ(TrUtilGetTrayKey(&c, 0, kTrPropertyInputSlot), nullptr);
        EXPECT_EQ(TrUtilGetTrayIndex(&c, 0, kTrPropertyMediaType), -1);
        // With no section and nothing set up, a refresh reports 0 and must not build anything.
        EXPECT_EQ(TrUtilRefreshSpecs(&c, fixture.session(), nullptr), 0);
        // Setting a key on a tray that does not exist has to do nothing; the count after it must
        // still be 0.
        TrUtilSetTrayKey(&c, 0, kTrPropertyMediaType, CFSTR("Plain"));
        EXPECT_EQ(TrUtilGetTrayCount(&c), 0);
    }
}

// The setup fails with 0 for want of a PPD, yet the save default comes from the section alone and
// is still applied. A caller that sees 0 can therefore not assume an untouched context.
TEST(TrContext, UnreadablePPDLeavesTraysEmptyButAppliesTheSaveDefault)
{
    TraySessionFixture fixture(sTrayFixture("no-such-file.ppd"));
    fixture.writeTraySection(("<key>MIB</key><dict>" + std::string(kSixBases) +
                              "</dict><key>TrayList</key><dict><key>TrayListSaveConfig</key>"
                              "<dict><key>Default</key><integer>1</integer></dict></dict>")
                                 .c_str());
    // Without a PPD panekit names no product; the section is read as the model's own.
    EXPECT_EQ(cfTrCreateCustomSection(fixture.session()), nullptr);
    // Naming the model directly gets round the missing product name. The CFOwned holder keeps the
    // section alive through the setup call below.
    CFOwned<CFDictionaryRef> section(
        MyPListCreateCustomInfoDictionary(CFSTR("V4620"), CFSTR("Tray"), fixture.session()));
    ASSERT_TRUE(section);
    // The context is set up by a direct call here, because the section has to be the one read just
    // above.
    TrContext& c = fixture.context;
    EXPECT_EQ(TrUtilSetupContext(&c, fixture.session(), section.get()), 0);
    EXPECT_EQ(c.trayCount, 0);
    EXPECT_EQ(c.specInputSlot.hasPPDKey, 0);
    EXPECT_EQ(c.specMediaType.isEnable, 0);
    EXPECT_EQ(c.defSaveState, 1);
    EXPECT_EQ(c.saveToPlist, 1);
}

// The two kinds of settings lie at different levels: "TrayList" beside "MIB", "DEBUG" inside it.
// Each case fills one of them and expects the other to keep its zeros.
TEST(TrContext, SaveDefaultAndDebugSettings)
{
    struct Case
    {
        const char* name;
        const char* extra; // inside the section, beside an empty "MIB"
        const char* debug; // inside "MIB"
        UInt8 saveDefault;
        UInt8 disp;
        UInt8 loopBack;
        // Expected values in the order type, colour, hole, weight, second side.
        int32_t values[5];
    };
    // Without a "Values" dictionary the five numbers stay 0. With one, each missing or unusable
    // entry becomes -1: the hole is absent and the weight is a boolean, so both give -1, while the
    // text "12abc" is read up to its first non-digit and gives 12.
    const Case cases[] = {
        {"no settings", "", "", 0, 0, 0, {0, 0, 0, 0, 0}},
        {"a number 2 is on", "<key>TrayList</key><dict><key>TrayListSaveConfig</key><dict>"
         "<key>Default</key><integer>2</integer></dict></dict>", "", 1, 0, 0, {0, 0, 0, 0, 0}},
        {"a number 0 is off", "<key>TrayList</key><dict><key>TrayListSaveConfig</key><dict>"
         "<key>Default</key><real>0</real></dict></dict>", "", 0, 0, 0, {0, 0, 0, 0, 0}},
        {"a boolean", "<key>TrayList</key><dict><key>TrayListSaveConfig</key><dict>"
         "<key>Default</key><true/></dict></dict>", "", 1, 0, 0, {0, 0, 0, 0, 0}},
        {"a text is ignored", "<key>TrayList</key><dict><key>TrayListSaveConfig</key><dict>"
         "<key>Default</key><string>1</string></dict></dict>", "", 0, 0, 0, {0, 0, 0, 0, 0}},
        {"DEBUG without values", "",
         "<key>DEBUG</key><dict><key>DispEnable</key><true/>"
         "<key>LoopBackEnable</key><true/></dict>", 0, 1, 1, {0, 0, 0, 0, 0}},
        {"DEBUG values: numbers, texts and missing ones", "",
         "<key>DEBUG</key><dict><key>LoopBackEnable</key><true/><key>Values</key><dict>"
         "<key>MediaType</key><integer>3</integer><key>MediaColor</key><string>12abc</string>"
         "<key>MediaWeight</key><true/><key>SecondSide</key><integer>-7</integer></dict></dict>",
         0, 0, 1, {3, 12, -1, -1, -7}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeTraySection(
            (std::string("<key>MIB</key><dict>") + k.debug + "</dict>" + k.extra).c_str());
        TrContext& c = fixture.setup();
        EXPECT_EQ(c.defSaveState, k.saveDefault);
        // Setup copies the default into saveToPlist, the value that can change later; defSaveState
        // remains what a reset goes back to.
        EXPECT_EQ(c.saveToPlist, k.saveDefault);
        EXPECT_EQ(c.debug.bDispEnable, k.disp);
        EXPECT_EQ(c.debug.bLoopBackEnable, k.loopBack);
        const int32_t got[5] = {c.debug.mibMediaType, c.debug.mibMediaColor, c.debug.mibMediaHole,
                                c.debug.mibMediaWeight, c.debug.mibSecondSide};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(got[i], k.values[i]) << "value " << i;
    }
}

// A row's name ends at its first space, so several rows can carry different suffixes and still
// select one choice. The order of the file must be kept because the first of equally good rows
// wins a match.
TEST(TrContext, KeyTableRowsKeepTheirOrderAndDropSuffixes)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict><key>KeyTable</key><dict>"
                             "<key>MediaType</key><dict>"
                             "<key>Thick heavy kind</key><dict><key>MediaType</key><integer>3"
                             "</integer><key>MediaWeight</key><string>2</string></dict>"
                             "<key>Plain</key><dict><key>MediaType</key><integer>1</integer>"
                             "<key>MediaColor</key><integer>0</integer></dict>"
                             "<key>Odd</key><string>not a dictionary</string>"
                             "</dict></dict></dict>");
    TrContext& c = fixture.setup();
    // "Odd" is counted although its value is no dictionary: it stays as a row with nothing but its
    // name.
    ASSERT_EQ(c.specMediaType.keyCount, 3);
    const TrKeyItem* rows = c.specMediaType.keyTable;
    EXPECT_EQ(sText(rows[0].key), "Thick");
    EXPECT_EQ(rows[0].mediaType, 3);
    // A value that the row does not give is -1, which keeps it apart from a real 0 such as the
    // colour of "Plain" below.
    EXPECT_EQ(rows[0].mediaColor, -1);
    // The weight is written as the text "2" in the section; row values may be numbers or numeric
    // texts.
    EXPECT_EQ(rows[0].mediaWeight, 2);
    EXPECT_EQ(sText(rows[1].key), "Plain");
    EXPECT_EQ(rows[1].mediaColor, 0);
    EXPECT_EQ(sText(rows[2].key), "Odd");
    EXPECT_EQ(rows[2].mediaType, -1);
    EXPECT_EQ(c.specMediaColor.keyCount, 0);
    EXPECT_EQ(c.specMediaColor.keyTable, nullptr);
    // No "BaseOid": the printer reports no property.
    EXPECT_EQ(c.specMediaType.isEnable, 0);
}

// With true the reset leaves the first tray as it is and resets the others; with false it resets
// that one as well. In both cases the trays and their input slots remain.
TEST(TrContext, ResetTakesThePPDDefaultsAndKeepsTheTrays)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict/><key>TrayList</key><dict>"
                             "<key>TrayListSaveConfig</key><dict><key>Default</key><true/></dict>"
                             "</dict>");
    TrContext& c = fixture.setup();
    ASSERT_EQ(c.trayCount, 4);
    const struct
    {
        FourCharCode code;
        const char* defaultChoice;
        const char* other;
    } properties[] = {
        {kTrPropertyMediaType, "Recycled", "Thick"},   {kTrPropertyMediaColor, "White", "Yellow"},
        {kTrPropertyMediaHole, "False", "True"},       {kTrPropertyMediaWeight, "Normal", "Heavy"},
        {kTrPropertySecondSide, "False", "True"},
    };
    // Checks the default and then replaces it with another choice, so that every property of every
    // tray has something to be reset.
    for (int t = 0; t < 4; ++t) {
        for (const auto& p : properties) {
            EXPECT_EQ(sText(TrUtilGetTrayKey(&c, t, p.code)), p.defaultChoice);
            CFOwned<CFStringRef> other(
                CFStringCreateWithCString(nullptr, p.other, kCFStringEncodingUTF8));
            TrUtilSetTrayKey(&c, t, p.code, other.get());
        }
    }
    // Moves the value away from the default of 1; otherwise the check after the reset would pass
    // even if nothing was restored.
    c.saveToPlist = 0;
    TrUtilResetContext(&c, true);
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        for (const auto& p : properties)
            EXPECT_EQ(sText(TrUtilGetTrayKey(&c, t, p.code)), t == 0 ? p.other : p.defaultChoice);
        EXPECT_EQ(sText(TrUtilGetTrayKey(&c, t, kTrPropertyInputSlot)),
                  sText(c.trayList[t].key));
    }
    EXPECT_EQ(c.saveToPlist, 1);
    // Only now does the first tray lose "Thick" and go back to "Recycled".
    TrUtilResetContext(&c, false);
    EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 0, kTrPropertyMediaType)), "Recycled");
}

TEST(TrContext, AccessorsRefuseUnknownTraysCodesAndChoices)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict/>");
    TrContext& c = fixture.setup();
    const FourCharCode type = kTrPropertyMediaType;
    const FourCharCode unknown = QVFourCharCode("xxxx");

    // The last argument is the position among the PPD's paper types, counted from 0: 0 is "Plain",
    // 2 is "Thick".
    TrUtilSetTrayIndex(&c, 2, type, 2);
    EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 2, type)), "Thick");
    EXPECT_EQ(TrUtilGetTrayIndex(&c, 2, type), 2);
    EXPECT_EQ(sText(TrUtilGetTrayAlias(&c, 2, type)), "Thick");
    // An index outside the choices is ignored on either side, so the tray keeps "Thick" rather
    // than losing its value.
    TrUtilSetTrayIndex(&c, 2, type, 99);
    TrUtilSetTrayIndex(&c, 2, type, -1);
    EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 2, type)), "Thick");

    // A key that is no choice is kept as given but has no index or translation.
    TrUtilSetTrayKey(&c, 1, type, CFSTR("Unlisted"));
    EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 1, type)), "Unlisted");
    EXPECT_EQ(TrUtilGetTrayIndex(&c, 1, type), -1);
    EXPECT_EQ(TrUtilGetTrayAlias(&c, 1, type), nullptr);
    // A null key does not clear the value; the tray keeps the one set before.
    TrUtilSetTrayKey(&c, 1, type, nullptr);
    EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 1, type)), "Unlisted");

    // The list has four trays, so 4 is the first position past the end; -1 and 400 cover below it
    // and far beyond it.
    for (int64_t tray : {int64_t(-1), int64_t(4), int64_t(400)}) {
        SCOPED_TRACE(tray);
        TrUtilSetTrayKey(&c, tray, type, CFSTR("Plain"));
        TrUtilSetTrayIndex(&c, tray, type, 0);
        EXPECT_EQ(TrUtilGetTrayOption(&c, tray, type), nullptr);
        EXPECT_EQ(TrUtilGetTrayIndex(&c, tray, type), -1);
        EXPECT_FALSE(TrUtilGetTrayIsEnabled(&c, tray));
    }
    // An unknown property code must not fall back to some other property: the set does nothing and
    // the lookups give null.
    TrUtilSetTrayKey(&c, 1, unknown, CFSTR("Plain"));
    EXPECT_EQ(TrUtilGetTrayOption(&c, 1, unknown), nullptr);
    EXPECT_EQ(TrUtilGetTraySpecKey(&c, unknown, 0), nullptr);
    EXPECT_EQ(TrUtilGetTrayOption(nullptr, 0, type), nullptr);
    EXPECT_EQ(TrUtilGetTrayIndex(nullptr, 0, type), -1);

    // Index -1 asks for the property itself, so it gives the keyword "MediaType" and its
    // translation, not a choice.
    EXPECT_EQ(sText(TrUtilGetTraySpecKey(&c, type, -1)), "MediaType");
    EXPECT_EQ(sText(TrUtilGetTraySpecAlias(&c, type, -1)), "Paper Type");
    EXPECT_EQ(sText(TrUtilGetTraySpecKey(&c, kTrPropertyInputSlot, 3)), "Tray3");
    EXPECT_EQ(sText(TrUtilGetTraySpecAlias(&c, type, 3)), "Custom Paper 1");
    // The PPD has seven paper types at 0 to 6, so 7 is just past the last one.
    EXPECT_EQ(TrUtilGetTraySpecKey(&c, type, 7), nullptr);

    TrUtilSetCurrentIndex(&c, 3);
    EXPECT_EQ(TrUtilGetCurrentIndex(&c), 3);
    EXPECT_TRUE(TrUtilGetTrayIsEnabled(&c, 3));
}

// A refresh binds the properties to the PPD again but must keep what the user chose and the key
// tables, which were read at setup.
TEST(TrContext, RefreshKeepsValuesAndTablesAndClearFreesAll)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict><key>KeyTable</key><dict><key>MediaType</key>"
                             "<dict><key>Thick</key><dict><key>MediaType</key><integer>3</integer>"
                             "</dict></dict></dict></dict>");
    TrContext& c = fixture.setup();
    TrUtilSetTrayKey(&c, 1, kTrPropertyMediaType, CFSTR("Thick"));
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(fixture.session()));
    // The section handed over is made anew from the same file, so any difference after this call
    // would come from the refresh itself.
    EXPECT_EQ(TrUtilRefreshSpecs(&c, fixture.session(), section.get()), 1);
    EXPECT_NE(c.specMediaType.ppd, nullptr);
    EXPECT_EQ(c.specMediaType.hasPPDKey, 1);
    EXPECT_EQ(c.specMediaType.keyCount, 1);
    EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 1, kTrPropertyMediaType)), "Thick");
    // "Thick" is still the third choice, so the kept key and the rebuilt options agree.
    EXPECT_EQ(TrUtilGetTrayIndex(&c, 1, kTrPropertyMediaType), 2);

    // A printer query named the custom paper: the refreshed options show the printer's name.
    TrUtilSetTrayKey(&c, 2, kTrPropertyMediaType, CFSTR("Custom1"));
    EXPECT_EQ(sText(TrUtilGetTrayAlias(&c, 2, kTrPropertyMediaType)), "Custom Paper 1");
    // From here to the reset() below a nested dictionary is built: "MediaType", then "Custom1",
    // then the two fields with "Thick" and "Letterhead". The standard CF callbacks retain what is
    // put in, so the inner dictionaries outlive their local holders.
    const void* fields[] = {CFSTR("CSTValue"), CFSTR("DeviceName")};
    const void* forms[] = {CFSTR("Thick"), CFSTR("Letterhead")};
    CFOwned<CFDictionaryRef> paper(CFDictionaryCreate(nullptr, fields, forms, 2,
                                                      &kCFTypeDictionaryKeyCallBacks,
                                                      &kCFTypeDictionaryValueCallBacks));
    const void* choice[] = {CFSTR("Custom1")};
    const void* papers[] = {paper.get()};
    CFOwned<CFDictionaryRef> choices(CFDictionaryCreate(nullptr, choice, papers, 1,
                                                        &kCFTypeDictionaryKeyCallBacks,
                                                        &kCFTypeDictionaryValueCallBacks));
    const void* keyword[] = {CFSTR("MediaType")};
    const void* conversions[] = {choices.get()};
    // reset() takes over the reference that CFDictionaryCreate returns, so it must not be released
    // here. The new names show only after the refresh below.
    QVPDECoreGetContextArgument(fixture.session())
        ->convertDictionary.reset(CFDictionaryCreate(nullptr, keyword, conversions, 1,
                                                     &kCFTypeDictionaryKeyCallBacks,
                                                     &kCFTypeDictionaryValueCallBacks));
    EXPECT_EQ(TrUtilRefreshSpecs(&c, fixture.session(), section.get()), 1);
    EXPECT_EQ(sText(TrUtilGetTrayAlias(&c, 2, kTrPropertyMediaType)), "Letterhead");
    EXPECT_EQ(sText(TrUtilGetTraySpecAlias(&c, kTrPropertyMediaType, 3)), "Letterhead");
    // "Thick" is the CSTValue of the converted paper, but its own translation must not change:
    // only "Custom1" is renamed.
    EXPECT_EQ(sText(TrUtilGetTraySpecAlias(&c, kTrPropertyMediaType, 2)), "Thick");

    // Clearing sets the pointers to null and the count to 0, which is what lets the second call
    // below run without freeing anything twice.
    TrUtilClearContext(&c);
    EXPECT_EQ(c.trayCount, 0);
    EXPECT_EQ(c.trayList, nullptr);
    EXPECT_EQ(c.specMediaType.ppd, nullptr);
    TrUtilClearContext(&c); // a cleared context clears again safely
}
