// The per-page keys for the filter: covers and page rows over a tray list filled here and
// printer words whose names show the map and key each came from (fixtures/pjl-words.plist).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "AppKit/NSString.h"
#include "LeafwiseFixture.h"
#include "LeafwiseJobTicket.h"
#include "LeafwiseListStore.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVPaths.h"
#include "panekit/QVPlistFile.h"
#include "panekit/QVTrayViewInfo.h"

namespace {

// A page row: its pages and its choice keys (NULL: none).
struct PageRow
{
    // Written as upper-case hex of its UTF-8 bytes: "1-3" becomes 312D33 and "5" becomes 35. An
    // empty text gives an empty value, not a missing key.
    const char* pages;
    // Decides print word and duplex together: "Single" gives PRINT and OFF, "Double" PRINT and ON,
    // "Blank" BLANK and OFF. "Same" prints with the job's duplex, or NOSET when the job has none.
    // Another word such as "Booklet" gives NOSET for both, and its paper falls back to the plain
    // words although the tray word is still written.
    const char* printType;
    // A tray name looks up the tray list. "Same" takes the slot word from the job's QVInputSlot
    // but the paper from the current tray: with QVInputSlot "Tray2" the row gets IS-TRAY2, yet
    // colour MC-BLUE comes from the current tray. An unknown name gives NOSET and plain paper;
    // null writes no tray or paper keys.
    const char* paperSource;
    // This member and those after it have defaults, so a case lists them only as far as it needs.
    // Initialisation goes by position: a row that sets just a punch key still needs two nullptr
    // entries before it.
    const char* staple = nullptr;
    // "True" gives FS-TRUE, "False" gives NOSET, and null writes no key.
    const char* finishStapling = nullptr;
    // "Same" takes the job's PunchOption and "Off" the off word. "On" depends on the job's
    // PunchSet: "False" takes the list's PP-PunchOption, "True" the job's PunchOption, and a
    // missing switch gives NOSET. A position named directly, such as "4holes", gives NOSET.
    const char* punch = nullptr;
    // A conflicting row still uses up its number and writes its keys; only its enable key becomes
    // "false", so the next row does not move up.
    bool conflict = false;
};

using Settings = std::vector<std::pair<const char*, const char*>>;

// Tray1 names all its paper, Tray2 only its type, Tray3 a type without conversions; the job's
// own tray is the automatic one.
class Trays
{
public:
    Trays()
    {
        // The nulls pick the route a value takes. Tray1 has its own weight "Heavy" and yields
        // MW-HEAVY, while Tray2 has none, so its weight is converted from the paper type and
        // yields WC-RECYCLED. Thick1 has no such conversion, so Tray3 ends at the plain word
        // WC-PLAIN.
        mList = {
            {1, 1, CFSTR("Tray1"), CFSTR("Thick1"), CFSTR("Blue"), CFSTR("True"), CFSTR("Heavy")},
            {1, 2, CFSTR("Tray2"), CFSTR("Recycled"), nullptr, nullptr, nullptr},
            {1, 3, CFSTR("Tray3"), CFSTR("Thick1"), nullptr, nullptr, nullptr},
        };
        // Colour and punching are given but the weight is null, so a "Same" row mixes both routes:
        // MC-BLUE from the tray itself, WC-RECYCLED from its paper type.
        mInfo.currentTray = {1, 0, CFSTR("Auto"), CFSTR("Recycled"), CFSTR("Blue"), CFSTR("True"),
                             nullptr};
        mInfo.trayCount = static_cast<SInt64>(mList.size());
        // Points into the vector's own storage, so mList must not grow or be replaced after this,
        // and the object must outlive the encoding that reads it.
        mInfo.trayList = mList.data();
    }
    TrayViewInfo* info() { return &mInfo; }

private:
    std::vector<TrayTicketInfo> mList;
    TrayViewInfo mInfo = {};
};

// Returns a +1 dictionary that retains key and value, so a caller may release its own reference to
// the value afterwards.
CFDictionaryRef cfOneEntry(CFStringRef key, CFTypeRef value)
{
    const void* keys[] = {key};
    const void* values[] = {value};
    return CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                              &kCFTypeDictionaryValueCallBacks);
}

// The custom-information file: the words fixture as "PjlArgument", and the list's own staple
// position switched as asked.
void vWriteCustomInfo(bool stapleOptionEnabled)
{
    CFOwned<CFDictionaryRef> maps(
        cfQVCopyDictionaryAtPath(std::string(QV_LEAFWISE_FIXTURES) + "/pjl-words.plist"));
    // A fatal assertion in a helper only leaves the helper; the calling test goes on, so its later
    // expectations may fail as well.
    ASSERT_TRUE(maps);
    CFOwned<CFDictionaryRef> enable(
        cfOneEntry(CFSTR("Enable"), stapleOptionEnabled ? kCFBooleanTrue : kCFBooleanFalse));
    // The switch ends up at Leafwise, ListEdit, PP-StapleOption, Enable. Each level is built from
    // the inside out, because cfOneEntry needs its finished value.
    CFOwned<CFDictionaryRef> listEdit(cfOneEntry(CFSTR("PP-StapleOption"), enable.get()));
    // Two entries go in here, the words and the list-edit settings, so cfOneEntry does not fit.
    CFOwned<CFMutableDictionaryRef> section(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    CFDictionarySetValue(section.get(), CFSTR("PjlArgument"), maps.get());
    CFDictionarySetValue(section.get(), CFSTR("ListEdit"), listEdit.get());
    CFOwned<CFDictionaryRef> root(cfOneEntry(CFSTR("Leafwise"), section.get()));
    ASSERT_TRUE(bQVWritePropertyListAtomically(sQVModelPlistPath(kQVCustomInfoFileName),
                                               root.get(), 0644));
}

void vSetKey(_ListDetailTable& row, int field, const char* key)
{
    // Null leaves the slot as setRows made it; the cases use this for a row that has no such
    // choice.
    if (!key)
        return;
    CFOwned<CFStringRef> text(NSStringCreateWithUTF8(key));
    vLeafwiseSetString(&row.keys[field], text.get());
}

// The current list 0: the body rows around the page rows.
void vSetPageRows(LeafwiseFixture& fixture, const std::vector<PageRow>& pageRows)
{
    // setRows turns the first and last entries into body rows whatever their text is, so both must
    // be there even when a case has no page rows.
    std::vector<LeafwiseFixture::Row> rows = {{"Body", "Single"}};
    for (const PageRow& row : pageRows)
        rows.push_back({row.pages, row.printType});
    rows.push_back({"BodyEnd", "Single"});
    fixture.setRows(0, rows);
    _ListDetailTable* table = fixture.context()->listEditDialogDetailListTable[0];
    for (size_t index = 0; index < pageRows.size(); ++index) {
        // table[0] is the leading body row, so page row 0 is table[1]. Without the offset the keys
        // would land on the body row and the last page row would get none.
        _ListDetailTable& row = table[index + 1];
        const PageRow& page = pageRows[index];
        // setRows takes only page text and print type, so the remaining choices are written
        // straight into the row, after the rows exist.
        vSetKey(row, kLeafwisePaperSource, page.paperSource);
        vSetKey(row, kLeafwiseStaple, page.staple);
        vSetKey(row, kLeafwiseFinishStapling, page.finishStapling);
        vSetKey(row, kLeafwisePunch, page.punch);
        row.conflict = page.conflict ? 1 : 0;
    }
}

// The print settings' value of key, "(absent)" when there is none.
std::string sSetting(const LeafwiseFixture& fixture, const char* key)
{
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
    // Borrowed from the dictionary, so it is not released, and it is turned into text before
    // anything can change the settings.
    CFTypeRef value =
        QVDictionaryGetValue(PDECoreGetPrintSettingQVDictionary(fixture.session()), name.get());
    if (!value)
        return "(absent)";
    // The type is checked before the cast, so a wrongly typed value shows up as a readable
    // mismatch in the test output.
    return CFGetTypeID(value) == CFStringGetTypeID()
               ? NSStringToUTF8(static_cast<CFStringRef>(value))
               : "(not a string)";
}

// One run of the encoder: settings and rows go in, and only the keys named in expect are compared.
// A key left out there is not checked, so one that must not appear has to be listed with kAbsent.
struct EncoderCase
{
    const char* name;
    // Covers are asked for here, not among the rows, and take the first numbers. With both covers
    // the first page row is 03; with only a back cover, the cover is 01 and the row 02. The switch
    // has to be exactly "True": a BackCoverPage of "true" produces no cover.
    Settings job;
    std::vector<PageRow> rows;
    // In the mapped values the prefix tells which map was used: MW- and MC- for a weight or colour
    // named by the tray, WC- and CC- for one converted from the paper type. A wrong route
    // therefore fails even when the rest of the word agrees.
    Settings expect; // "(absent)": the key must not be there
    // Without it a row's staple key is looked up as a position, so "On" gives SO-ON. With it "On"
    // is a switch: StapleSet "False" takes the list's PP-StapleOption, "True" the job's
    // StapleOption, none gives NOSET, and a position such as "2Staples" gives NOSET too.
    bool stapleOptionEnabled = false;
};

// Has to be the same text sSetting returns for a missing key, since the two are compared as
// strings.
const char* const kAbsent = "(absent)";

// Blank sheets have staple rules of their own once the list's position is enabled. The list's
// PP-StapleSet overrules the row: "On" gives the job's position even for a row that says "Off",
// and "Off" gives ST-OFF even for a row that says "On". If it is "Same" or missing, the row counts
// only when it says "Same"; otherwise the result is NOSET. The first case also fixes the range:
// with the default maximum of 30, number 32 is switched off and 33 is not touched.
const std::vector<EncoderCase> kEncoderCases = {
    {"two page rows without covers; later numbers switched off",
     {},
     {{"1-3", "Single", "Tray1"}, {"5", "Blank", "Tray2"}},
     {{"PP-Enable_01", "true"}, {"PP-PageNumber_01", "312D33"}, {"PP-PrintType_01", "PRINT"},
      {"PP-Binding_01", "NOSET"}, {"PP-Duplex_01", "OFF"}, {"PP-InputSlot_01", "IS-TRAY1"},
      {"PP-MediaType_01", "MT-THICK1"}, {"PP-MediaWeight_01", "MW-HEAVY"},
      {"PP-MediaColor_01", "MC-BLUE"}, {"PP-MediaPrePunched_01", "PP-TRUE"},
      {"PP-Media2ndSide_01", "SC-THICK1"}, {"PP-MediaTabType_01", "NONE"},
      {"PP-TextOnTab_01", kAbsent}, {"PP-TabPosition_01", kAbsent},
      {"PP-StapleSet_01", kAbsent}, {"PP-PunchSet_01", kAbsent},
      {"PP-FinishStapling_01", kAbsent},
      {"PP-Enable_02", "true"}, {"PP-PageNumber_02", "35"}, {"PP-PrintType_02", "BLANK"},
      {"PP-Duplex_02", "OFF"}, {"PP-MediaType_02", "MT-RECYCLED"},
      {"PP-MediaWeight_02", "WC-RECYCLED"}, {"PP-MediaColor_02", "CC-RECYCLED"},
      {"PP-MediaPrePunched_02", "PP-FALSE"}, {"PP-Media2ndSide_02", "SC-RECYCLED"},
      {"PP-Enable_03", "false"}, {"PP-PageNumber_03", kAbsent}, {"PP-Enable_32", "false"},
      {"PP-Enable_33", kAbsent}}},
    {"front and back cover take 01 and 02, the first page row 03",
     {{"FrontCoverPage", "True"}, {"FrontCoverOption", "Printed"}, {"FrontCoverTray", "Tray1"},
      {"BackCoverPage", "True"}, {"BackCoverOption", "Blank"}, {"BackCoverTray", "Tray3"},
      {"QVDuplex", "Double"}, {"Binding", "LeftBinding"}, {"StapleOption", "2Staples"},
      {"PunchOption", "3holes"}, {"QVInputSlot", "Auto"}},
     {{"2", "Same", "Same"}},
     {{"PP-Enable_01", "true"}, {"PP-PageNumber_01", "46"}, {"PP-PrintType_01", "PRINT"},
      {"PP-Binding_01", "LEFT"}, {"PP-Duplex_01", "ON"}, {"PP-InputSlot_01", "IS-TRAY1"},
      {"PP-MediaType_01", "MT-THICK1"}, {"PP-MediaWeight_01", "MW-HEAVY"},
      {"PP-StapleSet_01", "SO-2STAPLES"}, {"PP-PunchSet_01", "PO-3HOLES"},
      {"PP-TextOnTab_01", "NOSET"}, {"PP-TabPosition_01", "NOSET"},
      {"PP-MediaTabType_01", "NONE"}, {"PP-FinishStapling_01", "CONT"},
      // Tray3 has no tray word, and its paper type no weight or colour conversion.
      {"PP-PageNumber_02", "42"}, {"PP-PrintType_02", "BLANK"}, {"PP-InputSlot_02", "NOSET"},
      {"PP-MediaType_02", "MT-THICK1"}, {"PP-MediaWeight_02", "WC-PLAIN"},
      {"PP-MediaColor_02", "CC-PLAIN"}, {"PP-MediaPrePunched_02", "PP-FALSE"},
      // "Same" matches no tray: the job's own tray and duplex.
      {"PP-PageNumber_03", "32"}, {"PP-PrintType_03", "PRINT"}, {"PP-Duplex_03", "ON"},
      {"PP-Binding_03", "LEFT"}, {"PP-InputSlot_03", "IS-AUTO"},
      {"PP-MediaType_03", "MT-RECYCLED"}, {"PP-MediaWeight_03", "WC-RECYCLED"},
      {"PP-MediaColor_03", "MC-BLUE"}, {"PP-MediaPrePunched_03", "PP-TRUE"},
      {"PP-Media2ndSide_03", "SC-RECYCLED"}, {"PP-Enable_04", "false"}}},
    {"only a back cover is 01",
     {{"FrontCoverPage", "False"}, {"BackCoverPage", "True"}, {"BackCoverOption", "Blank"},
      {"BackCoverTray", "Tray2"}},
     {{"4", "Single", "Tray2"}},
     {{"PP-PageNumber_01", "42"}, {"PP-PrintType_01", "BLANK"}, {"PP-InputSlot_01", "IS-TRAY2"},
      {"PP-PageNumber_02", "34"}, {"PP-Enable_03", "false"}}},
    {"cover words are exact; a cover without a tray has no tray or paper",
     {{"FrontCoverPage", "True"}, {"FrontCoverOption", "BlankPrinter"},
      {"BackCoverPage", "true"}},
     {{"1", "Single", "Tray1"}},
     {{"PP-PrintType_01", "NOSET"}, {"PP-InputSlot_01", kAbsent}, {"PP-MediaType_01", kAbsent},
      {"PP-Media2ndSide_01", kAbsent}, {"PP-StapleSet_01", "NOSET"},
      {"PP-PunchSet_01", "NOSET"}, {"PP-PageNumber_01", "46"}, {"PP-PageNumber_02", "31"},
      {"PP-Enable_03", "false"}}},
    {"a cover without an option has no print type",
     {{"FrontCoverPage", "True"}, {"FrontCoverTray", "Tray2"}},
     {},
     {{"PP-Enable_01", "true"}, {"PP-PrintType_01", kAbsent}, {"PP-InputSlot_01", "IS-TRAY2"},
      {"PP-MediaType_01", "MT-RECYCLED"}, {"PP-Enable_02", "false"}}},
    {"print types and their duplex; other types take the fallback paper",
     {},
     {{"1", "Same", "Tray1"}, {"2", "Double", "Tray1"}, {"3", "Booklet", "Tray1"},
      {"4", nullptr, "Tray1"}},
     {{"PP-PrintType_01", "PRINT"}, {"PP-Duplex_01", "NOSET"}, {"PP-PrintType_02", "PRINT"},
      {"PP-Duplex_02", "ON"}, {"PP-PrintType_03", "NOSET"}, {"PP-Duplex_03", "NOSET"},
      {"PP-InputSlot_03", "IS-TRAY1"}, {"PP-MediaType_03", "MT-PLAIN"},
      {"PP-MediaWeight_03", "WC-PLAIN"}, {"PP-MediaColor_03", "CC-PLAIN"},
      {"PP-MediaPrePunched_03", "PP-FALSE"}, {"PP-Media2ndSide_03", "SC-PLAIN"},
      {"PP-PrintType_04", kAbsent}, {"PP-Duplex_04", kAbsent},
      {"PP-InputSlot_04", "IS-TRAY1"}, {"PP-MediaType_04", kAbsent},
      {"PP-Binding_04", "NOSET"}}},
    {"paper sources: a tray without a word, Same, an unknown tray, none",
     {{"QVInputSlot", "Tray2"}},
     {{"1", "Single", "Tray3"}, {"2", "Single", "Same"}, {"3", "Single", "Tray9"},
      {"4", "Single", nullptr}},
     {{"PP-InputSlot_01", "NOSET"}, {"PP-MediaType_01", "MT-THICK1"},
      {"PP-MediaWeight_01", "WC-PLAIN"},
      {"PP-InputSlot_02", "IS-TRAY2"}, {"PP-MediaType_02", "MT-RECYCLED"},
      {"PP-MediaColor_02", "MC-BLUE"},
      {"PP-InputSlot_03", "NOSET"}, {"PP-MediaType_03", "MT-PLAIN"},
      {"PP-MediaPrePunched_03", "PP-FALSE"}, {"PP-Media2ndSide_03", "SC-PLAIN"},
      {"PP-InputSlot_04", kAbsent}, {"PP-MediaType_04", kAbsent},
      {"PP-Media2ndSide_04", kAbsent}}},
    {"staple without the list's own position",
     {{"StapleOption", "1StapleLeft"}},
     {{"1", "Single", "Tray1", "Same"}, {"2", "Single", "Tray1", "2Staples"},
      {"3", "Blank", "Tray1", "On"}, {"4", "Booklet", "Tray1", "Same"},
      {"5", "Single", "Tray1", nullptr}, {"6", nullptr, "Tray1", "Same"}},
     {{"PP-StapleSet_01", "SO-1STAPLELEFT"}, {"PP-StapleSet_02", "SO-2STAPLES"},
      {"PP-StapleSet_03", "SO-ON"}, {"PP-StapleSet_04", "NOSET"},
      {"PP-StapleSet_05", kAbsent}, {"PP-StapleSet_06", kAbsent}}},
    {"staple On while the job does not staple takes the list's position",
     {{"StapleSet", "False"}, {"PP-StapleOption", "2Staples"}, {"StapleOption", "1StapleLeft"}},
     {{"1", "Single", "Tray1", "On"}, {"2", "Double", "Tray1", "Off"},
      {"3", "Same", "Tray1", "Same"}, {"4", "Single", "Tray1", "2Staples"}},
     {{"PP-StapleSet_01", "SO-2STAPLES"}, {"PP-StapleSet_02", "ST-OFF"},
      {"PP-StapleSet_03", "SO-1STAPLELEFT"}, {"PP-StapleSet_04", "NOSET"}},
     true},
    {"staple On while the job staples takes the job's position",
     {{"StapleSet", "True"}, {"PP-StapleOption", "2Staples"}, {"StapleOption", "1StapleLeft"}},
     {{"1", "Single", "Tray1", "On"}},
     {{"PP-StapleSet_01", "SO-1STAPLELEFT"}},
     true},
    {"staple On without the job's staple switch",
     {{"PP-StapleOption", "2Staples"}, {"StapleOption", "1StapleLeft"}},
     {{"1", "Single", "Tray1", "On"}},
     {{"PP-StapleSet_01", "NOSET"}},
     true},
    {"a blank sheet follows the list's staple switch On",
     {{"PP-StapleSet", "On"}, {"StapleSet", "True"}, {"StapleOption", "1StapleLeft"}},
     {{"1", "Blank", "Tray1", "Off"}},
     {{"PP-StapleSet_01", "SO-1STAPLELEFT"}},
     true},
    {"a blank sheet follows the list's staple switch Off",
     {{"PP-StapleSet", "Off"}, {"StapleSet", "True"}, {"StapleOption", "1StapleLeft"}},
     {{"1", "Blank", "Tray1", "On"}},
     {{"PP-StapleSet_01", "ST-OFF"}},
     true},
    {"a blank sheet with the list's switch open: Same decides, else NOSET",
     {{"PP-StapleSet", "Same"}, {"StapleOption", "1StapleLeft"}},
     {{"1", "Blank", "Tray1", "Same"}, {"2", "Blank", "Tray1", "On"}},
     {{"PP-StapleSet_01", "SO-1STAPLELEFT"}, {"PP-StapleSet_02", "NOSET"}},
     true},
    {"a blank sheet without the list's switch",
     {{"StapleOption", "1StapleLeft"}},
     {{"1", "Blank", "Tray1", "Off"}},
     {{"PP-StapleSet_01", "NOSET"}},
     true},
    {"punch while the job does not punch",
     {{"PunchSet", "False"}, {"PP-PunchOption", "2holes"}, {"PunchOption", "3holes"}},
     {{"1", "Single", "Tray1", nullptr, nullptr, "Same"},
      {"2", "Single", "Tray1", nullptr, nullptr, "On"},
      {"3", "Single", "Tray1", nullptr, nullptr, "Off"},
      {"4", "Single", "Tray1", nullptr, nullptr, "4holes"},
      {"5", nullptr, nullptr, nullptr, nullptr, "Same"}},
     {{"PP-PunchSet_01", "PO-3HOLES"}, {"PP-PunchSet_02", "PO-2HOLES"},
      {"PP-PunchSet_03", "PU-OFF"}, {"PP-PunchSet_04", "NOSET"},
      {"PP-PunchSet_05", "PO-3HOLES"}}},
    {"punch On while the job punches, and without its switch",
     {{"PunchSet", "True"}, {"PP-PunchOption", "2holes"}, {"PunchOption", "3holes"}},
     {{"1", "Single", "Tray1", nullptr, nullptr, "On"}},
     {{"PP-PunchSet_01", "PO-3HOLES"}}},
    {"punch On without the job's punch switch",
     {{"PP-PunchOption", "2holes"}, {"PunchOption", "3holes"}},
     {{"1", "Single", "Tray1", nullptr, nullptr, "On"}},
     {{"PP-PunchSet_01", "NOSET"}}},
    {"finish stapling",
     {},
     {{"1", "Single", "Tray1", nullptr, "True"}, {"2", "Single", "Tray1", nullptr, "False"},
      {"3", "Single", "Tray1"}},
     {{"PP-FinishStapling_01", "FS-TRUE"}, {"PP-FinishStapling_02", "NOSET"},
      {"PP-FinishStapling_03", kAbsent}}},
    {"a conflicting row keeps its number and keys, switched off",
     {},
     {{"1", "Single", "Tray1", nullptr, nullptr, nullptr, true}, {"7", "Single", "Tray1"}},
     {{"PP-Enable_01", "false"}, {"PP-PageNumber_01", "31"}, {"PP-PrintType_01", "PRINT"},
      {"PP-Enable_02", "true"}, {"PP-PageNumber_02", "37"}}},
    {"a page row still waiting for pages has an empty page text",
     {},
     {{"", "Single", "Tray1"}},
     {{"PP-Enable_01", "true"}, {"PP-PageNumber_01", ""}}},
    {"a page text in UTF-8, every byte",
     {},
     {{"\xC3\xBC" "1\xE2\x80\x93" "3", "Single", "Tray1"}},
     {{"PP-PageNumber_01", "C3BC31E2809333"}}},
};

// Runs the encoder on a fresh session whose current list 0 holds the rows.
void vEncode(LeafwiseFixture& fixture, const Settings& job, const std::vector<PageRow>& rows,
             TrayViewInfo* trays, bool stapleOptionEnabled)
{
    // The words and the staple switch must be on disk before the encoder runs, because it takes
    // them from this file.
    vWriteCustomInfo(stapleOptionEnabled);
    // The job's choices go into the same dictionary the encoder writes to, so they have to be
    // there before the call.
    for (const auto& setting : job)
        fixture.setPrintSetting(setting.first, setting.second);
    vSetPageRows(fixture, rows);
    _LeafWisePluginContextBlock* context = fixture.context();
    // Has to name the list vSetPageRows fills; an index whose slot is empty would only switch
    // numbers off.
    context->listEditDialogListIndex = 0;
    context->listEditEnableOverall = 1;
    // Only the pointer is stored, so the caller's Trays must live as long as the context is used
    // for encoding.
    context->detailView = trays;
    // The print-settings container is what leads to the per-page keys; the user and administrator
    // containers return 0 without writing them.
    EXPECT_EQ(ListEditSaveData(context, nullptr,
                               PDECoreGetPrintSettingQVDictionary(fixture.session()),
                               kQVContainerPrintSettings),
              0);
}

} // namespace

TEST(LeafwiseJobTicket, CoversAndPageRowsBecomeNumberedKeys)
{
    for (const EncoderCase& c : kEncoderCases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, because the encoder leaves unused numbers' other keys in
        // place and they would leak into the next case.
        LeafwiseFixture fixture;
        Trays trays;
        vEncode(fixture, c.job, c.rows, trays.info(), c.stapleOptionEnabled);
        // The message adds the key, since the compared values alone do not tell which number or
        // setting differs.
        for (const auto& expected : c.expect)
            EXPECT_EQ(sSetting(fixture, expected.first), expected.second) << expected.first;
    }
}

TEST(LeafwiseJobTicket, WithoutAListOrTraysOnlyNumbersAreSwitchedOff)
{
    struct OffCase
    {
        const char* name;
        bool perPage;
        bool detailView;
        bool emptyTrays;
        int64_t listIndex;
    };
    // Each case takes away one condition and keeps the others, so a failure points at that
    // condition. Index 3 is an empty slot because only list 0 is filled below.
    const OffCase cases[] = {
        {"the per-page box is off", false, true, false, 0},
        {"no detail view", true, false, false, 0},
        {"an empty tray list", true, true, true, 0},
        {"no current list", true, true, false, 10},
        {"an empty list slot", true, true, false, 3},
    };
    for (const OffCase& c : cases) {
        SCOPED_TRACE(c.name);
        LeafwiseFixture fixture;
        Trays trays;
        // Only the count drops to zero and the list pointer stays set, so the encoder has to go by
        // the count.
        if (c.emptyTrays)
            trays.info()->trayCount = 0;
        vWriteCustomInfo(false);
        // A cover is requested as well, to show that covers are dropped together with the page
        // rows and not written on their own.
        fixture.setPrintSetting("FrontCoverPage", "True");
        // Starts out as "true", so the "false" expected below proves that an earlier job's value
        // is overwritten and not merely absent.
        fixture.setPrintSetting("PP-Enable_01", "true");
        vSetPageRows(fixture, {{"1", "Single", "Tray1"}});
        _LeafWisePluginContextBlock* context = fixture.context();
        context->listEditEnableOverall = c.perPage ? 1 : 0;
        context->detailView = c.detailView ? trays.info() : nullptr;
        context->listEditDialogListIndex = c.listIndex;
        // Calls the encoder directly, without the choice of container. Being fatal, a result other
        // than 0 ends the whole test and the remaining cases do not run.
        ASSERT_EQ(_ListEditSaveDataJobTicket(context, nullptr,
                                             PDECoreGetPrintSettingQVDictionary(fixture.session())),
                  0);
        EXPECT_EQ(sSetting(fixture, "PP-Enable_01"), "false");
        // Number 32 is the last one for the default maximum of 30, so the whole range is switched
        // off even when nothing was encoded.
        EXPECT_EQ(sSetting(fixture, "PP-Enable_32"), "false");
        EXPECT_EQ(sSetting(fixture, "PP-PageNumber_01"), kAbsent);
        EXPECT_EQ(sSetting(fixture, "PP-FinishStapling_01"), kAbsent);
    }
}

TEST(LeafwiseJobTicket, MaxValueSetsHowManyNumbersAreSwitchedOff)
{
    // The range is the maximum plus two: 40 gives numbers 01 to 42, and 43 must stay absent. Two
    // is also how many numbers the covers can take.
    LeafwiseFixture fixture(40);
    Trays trays;
    vEncode(fixture, {}, {{"1", "Single", "Tray1"}}, trays.info(), false);
    EXPECT_EQ(sSetting(fixture, "PP-Enable_01"), "true");
    EXPECT_EQ(sSetting(fixture, "PP-Enable_42"), "false");
    EXPECT_EQ(sSetting(fixture, "PP-Enable_43"), kAbsent);
}

TEST(LeafwiseJobTicket, AnEarlierJobsValuesGoFromTheNumbersWritten)
{
    LeafwiseFixture fixture;
    Trays trays;
    // An earlier job: two numbers, the first with a staple and a tab position.
    for (const char* key : {"PP-StapleSet_01", "PP-TabPosition_01", "PP-MediaType_02"})
        fixture.setPrintSetting(key, "EARLIER");
    // Number 02 was in use before, while the new job below has one row and no covers and so fills
    // only 01.
    fixture.setPrintSetting("PP-Enable_02", "true");
    vEncode(fixture, {}, {{"1", "Single", "Tray1"}}, trays.info(), false);
    EXPECT_EQ(sSetting(fixture, "PP-Enable_01"), "true");
    EXPECT_EQ(sSetting(fixture, "PP-MediaType_01"), "MT-THICK1");
    // The new row has no staple key and a page row writes no tab position, so nothing overwrites
    // these two. They are absent only because the encoder clears a number before filling it.
    EXPECT_EQ(sSetting(fixture, "PP-StapleSet_01"), kAbsent);
    EXPECT_EQ(sSetting(fixture, "PP-TabPosition_01"), kAbsent);
    // A number only switched off keeps what it had; the filter writes nothing for it.
    EXPECT_EQ(sSetting(fixture, "PP-Enable_02"), "false");
    EXPECT_EQ(sSetting(fixture, "PP-MediaType_02"), "EARLIER");
}

TEST(LeafwiseJobTicket, WithoutPrinterWordsEveryMappedValueIsNoSet)
{
    LeafwiseFixture fixture;
    Trays trays;
    // The first run has the words and leaves real ones behind, such as IS-TRAY1 for the cover. The
    // NOSET values expected later must therefore replace them. The cover takes 01 and the page row
    // 02, which is why both numbers are checked.
    vEncode(fixture, {{"FrontCoverPage", "True"}, {"FrontCoverTray", "Tray1"}},
            {{"1", "Single", "Tray1", "Same", "True", "Off"}}, trays.info(), false);
    // Now the same without the section.
    std::remove(sQVModelPlistPath(kQVCustomInfoFileName).c_str());
    // Runs again on the context vEncode has set up. It relies on the encoder reading the
    // custom-information file on each call, or the deletion would not show.
    ASSERT_EQ(_ListEditSaveDataJobTicket(fixture.context(), nullptr,
                                         PDECoreGetPrintSettingQVDictionary(fixture.session())),
              0);
    for (const char* key :
         {"PP-InputSlot_01", "PP-MediaType_01", "PP-MediaWeight_01", "PP-MediaColor_01",
          "PP-MediaPrePunched_01", "PP-Media2ndSide_01", "PP-StapleSet_01", "PP-PunchSet_01",
          "PP-InputSlot_02", "PP-MediaType_02", "PP-StapleSet_02", "PP-PunchSet_02",
          "PP-FinishStapling_02"}) {
        EXPECT_EQ(sSetting(fixture, key), "NOSET") << key;
    }
    // A cover's value is fixed and not looked up, so it stays while the page row's own "True"
    // under 02 turns into NOSET.
    EXPECT_EQ(sSetting(fixture, "PP-FinishStapling_01"), "CONT");
    // The page text is converted byte by byte without a map: "1" is 31.
    EXPECT_EQ(sSetting(fixture, "PP-PageNumber_02"), "31");
}

TEST(LeafwiseJobTicket, OtherContainersAreNotTheEncoders)
{
    LeafwiseFixture fixture;
    Trays trays;
    // Trays and the per-page switch are set so that neither can be the reason for missing keys.
    fixture.context()->detailView = trays.info();
    fixture.context()->listEditEnableOverall = 1;
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(fixture.session());
    // A user file without a control table, and a container of the administrator.
    EXPECT_EQ(ListEditSaveData(fixture.context(), nullptr, settings, kQVContainerUserFile), 0);
    EXPECT_EQ(ListEditSaveData(fixture.context(), nullptr, settings, kQVContainerAdminFile), 0);
    // Even with no rows the encoder would have written "false" here, so a missing key shows that
    // it did not run.
    EXPECT_EQ(sSetting(fixture, "PP-Enable_01"), kAbsent);
    // The lists are stored under this key in the user settings file, so its absence shows that
    // nothing was stored into the dictionary either.
    EXPECT_EQ(sSetting(fixture, "PP-Array"), kAbsent);
}
