// The constraint engine in a dialog, through panekit's harness: what each kind of record does
// to the tray list dialog's controls and the print settings, the trays it marks, hints, and
// the static tables panekit applies to the panes and dialogs.

#include <gtest/gtest.h>

#include <string>

#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "TestHelpTable.h"
#include "TrUtil.h"
#include "TrayCst.h"
#include "TrayEngineHarness.h"
#include "panekit/QVCoreContext.h"

namespace {

const CstCondition kOnTray2 = CstMakeCondition("QVInputSlot", "Tray2", 3, kCstOpEqual);
const CstOption kDisable = {kCstActionDisable, 0};

bool bEnabled(PDEControlDataRef control)
{
    return PDEControlDataIsEnabled(control);
}

// Which pop-up items are enabled, "1" or "0" each, from item 1.
std::string sItems(PDEControlDataRef control)
{
    std::string items;
    for (int item = 1; item <= PDEControlDataItemGetCount(control); ++item)
        items += PDEControlDataItemIsEnabled(control, item) ? "1" : "0";
    return items;
}

// The trays' marks, "1" or "0" each, from tray 0.
std::string sMarks(const _TrayPluginContextBlock& block)
{
    std::string marks;
    for (int64_t t = 0; t < block.trayContext.trayCount; ++t)
        marks += block.trayContext.trayList[t].isConstraints ? "1" : "0";
    return marks;
}

// The names of the images on a pop-up's items, "-" for none, "|"-joined from index 0.
std::string sIcons(PDEControlDataRef control)
{
    NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(PDEControlDataControl(control));
    std::string icons;
    for (int i = 0; popup && i < popup->numberOfItems(); ++i) {
        NSImage* image = popup->itemImage(i);
        icons += (i ? "|" : "") + (image ? image->name : std::string("-"));
    }
    return icons;
}

void vSetPaper(TrayEngineHarness& engine, int64_t tray, CFStringRef type)
{
    TrUtilSetTrayKey(&engine.block().trayContext, tray, kTrPropertyMediaType, type);
}

} // namespace

// Value changes go through the first row of the key whose control the dialog has; disabling
// through the key's first row, which for "MediaType" is the main pane's 1004.
TEST(TrayEngineApply, ValueChangeAndDisablingOfKind1026)
{
    TrayEngineHarness engine;
    vSetPaper(engine, 2, CFSTR("Thick"));
    TestHelpTable help(engine.session());
    help.add(kCstKindValueChange, {kOnTray2},
             CstMakeCondition("MediaType", "Plain", 1, kCstOpSetValue), {kDisable});
    help.add(kCstKindValueChange, {kOnTray2},
             CstMakeCondition("QVMediaWeight", "Heavy", 2, kCstOpSetValue), {});
    // Holds only once the record before it wrote the weight into the print settings.
    help.add(kCstKindValueChange,
             {CstMakeCondition("QVMediaWeight", "Heavy", -1, kCstOpEqual)},
             CstMakeCondition("QVMediaWeight", "", 1, kCstOpSetValue), {kDisable});
    help.add(kCstKindValueChange, {CstMakeCondition("QVInputSlot", "Tray1", 2, kCstOpEqual)},
             CstMakeCondition("MediaType", "Thick", 2, kCstOpSetValue), {kDisable});
    // 1008 is what makes a value change.
    help.add(kCstKindValueChange, {kOnTray2},
             CstMakeCondition("QVMediaWeight", "Normal", 1, kCstOpEqual), {});
    help.install();

    QVHarness& harness = engine.harness();
    QVSubWindow* list = engine.trayList();
    engine.showTrayList(2, [&](QVHarnessModal& dialog) {
        EXPECT_EQ(dialog.value(3012), "Plain");
        EXPECT_EQ(harness.printSetting("MediaType"), "Plain");
        EXPECT_TRUE(bEnabled(engine.control(list, 3012)));
        EXPECT_TRUE(bEnabled(engine.control(list, 3011)));
        EXPECT_EQ(dialog.value(3017), "Heavy");
        EXPECT_EQ(harness.printSetting("QVMediaWeight"), "Heavy");
        EXPECT_FALSE(bEnabled(engine.control(list, 3017)));
        EXPECT_FALSE(bEnabled(engine.control(list, 3016)));
    });
}

struct ItemCase
{
    const char* name;
    int32_t tray;
    CFStringRef paper; // the tray's paper type
    const char* pageSize;
    const char* shown;      // the pop-up's choice
    const char* items;      // enabled items from 1
    bool popupEnabled;      // also its label's state
    const char* moved;      // the print settings' "MediaType" ("" untouched)
    const char* marks;      // trays marked, from tray 0
};

// The PPD's constraints through panekit's table: disabled choices, the choice moved off a
// disabled one, a pop-up left one choice or none, and the trays whose paper is forbidden.
TEST(TrayEngineApply, PPDConstraintsDisableItemsMoveTheChoiceAndMarkTrays)
{
    const ItemCase cases[] = {
        {"tray 2 takes no envelopes: the choice moves to the first left", 2, CFSTR("Envelope"),
         "A4", "Plain", "11101", true, "Plain", "0011"},
        {"a choice still allowed stays", 2, CFSTR("Thick"), "A4", "Thick", "11101", true, "",
         "0001"},
        {"A5 leaves plain paper alone: pop-up and label go", 1, CFSTR("Plain"), "A5", "Plain",
         "10000", false, "", "0001"},
        {"thick paper on A5 moves to plain, then the pop-up goes", 1, CFSTR("Thick"), "A5",
         "Plain", "10000", false, "Plain", "0101"},
        {"no choice left: item 1, the pop-up disabled", 3, CFSTR("Plain"), "A5", "Plain",
         "00000", false, "Plain", "0001"},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrayEngineHarness engine;
        QVHarness& harness = engine.harness();
        harness.setPrintSetting("PageSize", c.pageSize);
        ASSERT_NE(engine.buildPPDTable(), nullptr);
        vSetPaper(engine, c.tray, c.paper);
        QVSubWindow* list = engine.trayList();
        engine.showTrayList(c.tray, [&](QVHarnessModal& dialog) {
            EXPECT_EQ(dialog.value(3012), c.shown);
            EXPECT_EQ(sItems(engine.control(list, 3012)), c.items);
            EXPECT_EQ(bEnabled(engine.control(list, 3012)), c.popupEnabled);
            EXPECT_EQ(bEnabled(engine.control(list, 3011)), c.popupEnabled);
            EXPECT_EQ(harness.printSetting("MediaType"), c.moved);
            EXPECT_EQ(sMarks(engine.block()), c.marks);
            // Marking looks at every tray and leaves the tray shown as it was.
            EXPECT_EQ(engine.block().selectedItem, c.tray);
        });
    }
}

// Marking compares a tray's paper type with the choice a record names, whatever option the
// record is about: a weight record marks a tray whose paper type key is that weight's key.
TEST(TrayEngineApply, MarkingComparesThePaperTypeWhateverTheTarget)
{
    TrayEngineHarness engine;
    vSetPaper(engine, 1, CFSTR("Heavy"));
    vSetPaper(engine, 2, CFSTR("Normal"));
    TestHelpTable help(engine.session());
    help.add(kCstKindWarningIcon, {CstMakeCondition("QVInputSlot", "Auto", 1, kCstOpNotEqual)},
             CstMakeCondition("QVMediaWeight", "Heavy", -1, 0), {});
    help.install();
    engine.showTrayList(2, [&](QVHarnessModal&) { EXPECT_EQ(sMarks(engine.block()), "0100"); });
}

TEST(TrayEngineApply, WarningIconsGoOnForbiddenItems)
{
    TrayEngineHarness engine;
    ASSERT_NE(engine.buildPPDTable(), nullptr);
    QVSubWindow* list = engine.trayList();
    engine.showTrayList(2, [&](QVHarnessModal&) {
        EXPECT_EQ(sIcons(engine.control(list, 3012)), "-|-|-|Warning|-");
    });

    // By number: icons count items from 0, disabling from 1.
    TrayEngineHarness numbered;
    TestHelpTable help(numbered.session());
    help.add(kCstKindWarningIcon, {kOnTray2}, CstMakeCondition("MediaType", "", 2, 0), {kDisable});
    help.install();
    QVSubWindow* dialog = numbered.trayList();
    numbered.showTrayList(2, [&](QVHarnessModal&) {
        EXPECT_EQ(sIcons(numbered.control(dialog, 3012)), "-|-|Warning|-|-");
        EXPECT_EQ(sItems(numbered.control(dialog, 3012)), "10111");
    });
}

// Records the list holds past its end, or with a block the table lacks, do nothing.
TEST(TrayEngineApply, TheListEndsAndBlocksAreChecked)
{
    const CstCondition weight = CstMakeCondition("QVMediaWeight", "", 1, kCstOpSetValue);
    struct
    {
        const char* name;
        int kindBefore; // 0: none
        bool blockPastTheTable;
        bool disabled;
    } const cases[] = {
        {"the record acts", 0, false, true},
        {"a block past the table's blocks", 0, true, false},
        {"after a record of kind 1023", kCstKindEnd, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayEngineHarness engine;
        TestHelpTable help(engine.session());
        if (c.kindBefore)
            help.add(c.kindBefore, {}, weight, {});
        CstDefinition& record = help.add(kCstKindValueChange, {kOnTray2}, weight, {kDisable});
        help.install();
        if (c.blockPastTheTable)
            record.conditionBlock = help.table.blockCount;
        QVSubWindow* list = engine.trayList();
        engine.showTrayList(2, [&](QVHarnessModal&) {
            EXPECT_EQ(bEnabled(engine.control(list, 3017)), !c.disabled);
        });
    }
}

// Hints as panekit's help information names them: the dialog's text, with the records the
// PPD gives for the trays and papers allowed.
TEST(TrayEngineHint, HintsShowTheirTextsWhereTheHelpInformationNamesThem)
{
    struct
    {
        const char* name;
        const char* target; // the record's target value
        int32_t number;
        const char* pageSize;
        const char* tray;
        const char* shown; // "(untouched)": nothing shown
    } const cases[] = {
        {"a hint with a text", "TrayList", 7, "A4", "Tray1",
         "Load thick paper into the bypass tray."},
        {"a hint without a text shows nothing", "TrayList", 8, "A4", "Tray1", "(untouched)"},
        {"a record for another dialog", "CarbonCopy", 7, "A4", "Tray1", "(untouched)"},
        {"1001 cuts a 16-character paper name", "TrayList", 1001, "Sixteen", "Tray2",
         "\xC3\x9C" "bergr\xC3\xB6\xC3\x9F" "e Papie... can be printed from Auto Select, Tray 1, "
         "Tray 2 on Plain, Thick, Transparency, Custom Paper 1."},
        {"1001 keeps a 15-character one", "TrayList", 1001, "Fifteen", "Tray1",
         "Fifteen Letters can be printed from Auto Select, Tray 2, Bypass Tray on Plain, Thick, "
         "Transparency, Envelope, Custom Paper 1."},
        {"1002 places its texts by position", "TrayList", 1002, "Sixteen", "Tray5",
         "Thick, Transparency, Custom Paper 1 only: \xC3\x9C" "bergr\xC3\xB6\xC3\x9F"
         "e Papie... from Auto Select, Tray 1, Tray 2."},
        {"a paper name holding conversions is shown as typed", "TrayList", 1001, "My%@%n%s",
         "Tray1", "My%@%n%s can be printed from Auto Select, Tray 1, Tray 2, Bypass Tray on "
         "Plain, Thick, Transparency, Envelope, Custom Paper 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayEngineHarness engine;
        QVHarness& harness = engine.harness();
        harness.setPrintSetting("PageSize", c.pageSize);
        harness.setPrintSetting("QVInputSlot", c.tray);
        TestHelpTable help(engine.session());
        help.addRecordsOf(engine.buildPPDTable());
        // A hint's target key may name any key; the dialog shows tray 1.
        help.add(kCstKindHint, {CstMakeCondition("QVInputSlot", "Tray1", 2, kCstOpEqual)},
                 CstMakeCondition("AnyKey", c.target, -1, 0), {{kCstActionHint, c.number}});
        help.install();
        QVSubWindow* list = engine.trayList();
        NSTextField* hint = dynamic_cast<NSTextField*>(PDEControlDataControl(engine.control(list, 3013)));
        ASSERT_NE(hint, nullptr);
        hint->setStringValue(CFSTR("(untouched)"));
        _HelpControlInfo info = {hint, nullptr, CFSTR("TrayList")};
        EXPECT_EQ(oTrayCstUpdateUIConstraintsArgument(list->mmCTLtableRef, nullptr, 0,
                                                      engine.session(), &engine.block(), &info, 0),
                  0);
        EXPECT_EQ(sTrayText(hint->stringValue()), c.shown);
    }
}

// Without paper types there is nothing to fill in: the text stands as written.
TEST(TrayEngineHint, AHintWithoutItsListsShowsItsTextAsWritten)
{
    TrayEngineHarness engine("no-paper-types.ppd");
    CFStringRef message = nullptr;
    vTrayCstEditHintMessage_1001(engine.session(), CFSTR("HINT_1001"), 0, &message);
    CFOwned<CFStringRef> shown(message);
    EXPECT_EQ(sTrayText(shown.get()), "%@ can be printed from %@ on %@.");
    vTrayCstEditHintMessage_1001(engine.session(), CFSTR("HINT_1003"), 0, &message);
    EXPECT_EQ(message, nullptr);
}

// The static tables go through panekit's own constraint pass in the update cycle.
TEST(TrayEngineStatic, FixedTraysDisableThePaperTypeButtonOf2M)
{
    TrayEngineHarness engine;
    QVHarness& harness = engine.harness();
    harness.show();
    QVPaneObject* pane = engine.harness().host()->mainPane();
    ASSERT_TRUE(harness.click(1003));
    EXPECT_EQ(harness.value(1003), "True");
    ASSERT_TRUE(harness.choose(1002, "Tray1"));
    EXPECT_EQ(harness.value(1003), "False");
    EXPECT_FALSE(bEnabled(engine.control(pane, 1003)));
    EXPECT_EQ(harness.printSetting("QVMediaTypeButton"), "False");
    ASSERT_TRUE(harness.choose(1002, "Auto"));
    EXPECT_TRUE(bEnabled(engine.control(pane, 1003)));
    ASSERT_TRUE(harness.choose(1002, "Tray2"));
    EXPECT_FALSE(bEnabled(engine.control(pane, 1003)));
}

TEST(TrayEngineStatic, CarbonCopySaveBoxOffUnchecksAndDisablesDoNotShow)
{
    TrayEngineHarness engine;
    QVSubWindow* dialog = engine.carbonCopy();
    engine.harness().onModal("CarbonCopy", [&](QVHarnessModal& modal) {
        EXPECT_TRUE(modal.click(4303));
        EXPECT_EQ(modal.value(4303), "True");
        EXPECT_TRUE(modal.click(4301));
        EXPECT_EQ(modal.value(4303), "False");
        EXPECT_FALSE(bEnabled(engine.control(dialog, 4303)));
        EXPECT_TRUE(modal.click(4301));
        EXPECT_TRUE(bEnabled(engine.control(dialog, 4303)));
        modal.close(true);
    });
    EXPECT_EQ(dialog->willShow(nullptr, false), kQVWillShowOK);
}
