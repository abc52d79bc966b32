// The name-server login 2M laid out from screen records, on its shipped window: where each
// kind of control goes and what it starts with, the growth for a long screen, the date and
// time defaults, the zone list, and what a damaged record leaves out.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AppKit/AppKit.h"
#include "NameServerDlg2M.h"
#include "OutputPlugin.h"
#include "OutputRegistration.h"
#include "OutputSessionFixture.h"
#include "common/CFUtility.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVNibLoader.h"

namespace {

using Record = std::unique_ptr<_MiddleServerSetting>;

// The shipped window of the 2M, measured as panekit's set-up measures it.
class Login2M
{
public:
    // Any step that fails leaves dialog null instead of throwing, which is why each test asserts
    // on it first. Classes come first, then the plugin, which the nib loader needs as owner to
    // connect the outlet the dialog is read from.
    Login2M()
    {
        // Classes registered up to the matching end call belong to this object, so the destructor
        // can take out exactly these.
        vQVRegistryBeginOwner(this);
        bool registered = bOutputRegisterClasses(kOutputShippedOutlets, kOutputShippedOutletCount);
        vQVRegistryEndOwner();
        CFOwned<CFStringRef> path(NSStringCreateWithUTF8(
            sSourcePath("Plugins/panes/output/Resources/Output.nib")));
        CFOwned<CFPropertyListRef> nib(MyPListCreateDictionaryFromPath(path.get()));
        // Looked up by name, so the plugin can be created only once the registration has
        // succeeded.
        mPlugin = registered ? static_cast<OutputPlugin*>(QVCreateObjectOfClass("OutputPlugin"))
                             : nullptr;
        std::string error;
        if (mPlugin && nib &&
            bQVLoadNibFromDictionary(static_cast<CFDictionaryRef>(nib.get()), "Output", mPlugin,
                                     &error))
            dialog = dynamic_cast<NameServerDlg2M*>(mPlugin->oIntermediate2M);
        // The layout starts from the window's measurements, so this has to run before the first
        // mMakeNewControls.
        if (dialog)
            dialog->mUIResourceInfo();
    }
    ~Login2M()
    {
        // The plugin goes before its classes are unregistered, so no object outlives the
        // registration it was created from. The dialog is borrowed from the plugin and not
        // released here.
        if (mPlugin)
            mPlugin->release();
        vQVUnregisterClassesOfOwner(this);
    }
    // The generated views from the top: each control's label, then its values.
    std::vector<NSView*> views() const
    {
        // Follows the dialog's linked list in creation order. Three controls with one value each
        // give six views: label, value, label, value and so on.
        std::vector<NSView*> out;
        for (_UIControlINFO* node = dialog->mControls.get(); node; node = node->next.get()) {
            out.push_back(node->title);
            out.insert(out.end(), node->values.begin(), node->values.end());
        }
        return out;
    }
    NSRect windowFrame() const { return dialog->window()->frame(); }

    // Null when the set-up failed; valid no longer than this object.
    NameServerDlg2M* dialog = nullptr;

private:
    OutputPlugin* mPlugin = nullptr;
};

Record stRecord()
{
    // The braces zero the whole record: no controls, empty strings, every display and default type
    // 0. Tests set just the fields they care about.
    return Record(new _MiddleServerSetting{});
}

// Appends a control and returns a reference into the record, valid while the record lives. The
// index is not checked, so a test may add no more than the 100 controls the record holds.
_Control& stAdd(const Record& record, int type, const char* name)
{
    _Control& control = record->controlList.control[record->controlList.arraySize++];
    control.type = static_cast<uint8_t>(type);
    std::snprintf(control.customName, sizeof control.customName, "%s", name);
    return control;
}

template <size_t N>
void vSet(char (&field)[N], const char* text)
{
    // The array's size is deduced from the field, so a longer text is cut to N - 1 bytes and still
    // terminated.
    std::snprintf(field, N, "%s", text);
}

std::string sText(NSView* view)
{
    NSControl* control = dynamic_cast<NSControl*>(view);
    // The marker keeps a view that is no control apart from a control with an empty text.
    return control ? NSStringToUTF8(control->stringValue()) : "<no control>";
}

std::string sFrame(NSView* view)
{
    NSRect f = view->frame();
    char text[64];
    // %g prints whole coordinates without decimals, giving "20 315 150 17" for x, y, width and
    // height. A fractional position would show up as a mismatch.
    std::snprintf(text, sizeof text, "%g %g %g %g", f.origin.x, f.origin.y, f.size.width,
                  f.size.height);
    return text;
}

} // namespace

// Mixes a text field, a radio pair and a pop-up, since each has its own height and so moves the
// next control down by a different amount.
TEST(NameServerLayout, ThreeControlsGoFromTheTopInTheirOrder)
{
    Login2M login;
    ASSERT_NE(login.dialog, nullptr);
    Record record = stRecord();
    _Control& user = stAdd(record, kDAPIControlString, "User");
    vSet(user.stringControl.value, "dana");
    user.stringControl.max = 32;
    _Control& mode = stAdd(record, kDAPIControlToggle, "Mode");
    vSet(mode.toggleControl.trueButtonName, "Yes");
    vSet(mode.toggleControl.falseButtonName, "No");
    // 1 stands for the true button, the matrix's row 0 ("Yes").
    mode.toggleControl.value = 1;
    _Control& group = stAdd(record, kDAPIControlStaticSelection, "Group");
    _SelectionList& list = group.staticSelectionControl.selectionList;
    list.arraySize = 2;
    vSet(list.selection[0].id, "a");
    vSet(list.selection[0].name, "Sales");
    vSet(list.selection[1].id, "b");
    vSet(list.selection[1].name, "Design");
    // The value names an entry by its id, not by its name or position: "b" is the second entry, so
    // index 1 gets selected.
    vSet(group.staticSelectionControl.value, "b");

    login.dialog->mMakeNewControls(record.get());
    std::vector<NSView*> views = login.views();
    ASSERT_EQ(views.size(), 6u);
    EXPECT_EQ(login.dialog->mNumOfControls, 3);
    // Label and field share a row; each control starts below the one before.
    const char* frames[] = {"20 315 150 17", "175 313 250 22", "20 288 150 17",
                            "175 234 200 36", "20 209 150 17", "175 204 250 26"};
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(sFrame(views[i]), frames[i]) << i;
        EXPECT_EQ(views[i]->superview(), login.dialog->window()->contentView()) << i;
    }
    EXPECT_EQ(sText(views[0]), "User");
    EXPECT_EQ(sText(views[1]), "dana");
    NSMatrix* radio = dynamic_cast<NSMatrix*>(views[3]);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(NSStringToUTF8(radio->cellAtRow(0)->title()), "Yes");
    EXPECT_EQ(NSStringToUTF8(radio->cellAtRow(1)->title()), "No");
    EXPECT_EQ(radio->selectedRow(), 0);
    NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(views[5]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->numberOfItems(), 2);
    EXPECT_EQ(popup->indexOfSelectedItem(), 1);
    // Labels and fields take their templates' fonts.
    NSFont* title = dynamic_cast<NSControl*>(views[0])->font();
    NSFont* field = dynamic_cast<NSControl*>(views[1])->font();
    ASSERT_TRUE(title && field);
    EXPECT_EQ(title->pointSize(), 13);
    EXPECT_EQ(field->pointSize(), 12);
    // Enough room is left for the buttons: the window keeps its size.
    EXPECT_EQ(login.windowFrame().size.height, 400);
    EXPECT_EQ(login.windowFrame().size.width, 450);

    // From here on the pointers in views must not be used: removal takes the views out of the
    // window and may free them. The loop below therefore looks for the radio matrix by its frame.
    login.dialog->mRemoveControl();
    EXPECT_EQ(login.dialog->mNumOfControls, 0);
    EXPECT_EQ(login.dialog->mControls, nullptr);
    for (NSView* view : login.dialog->window()->contentView()->subviews())
        EXPECT_NE(sFrame(view), "175 234 200 36");
}

// Forty string controls need more height than the shipped 400 points, so the window has to grow,
// with the upper part moving up and the lower part staying.
TEST(NameServerLayout, LongScreenGrowsTheWindowAndMovesItsTopUp)
{
    Login2M login;
    ASSERT_NE(login.dialog, nullptr);
    Record record = stRecord();
    for (int i = 0; i < 40; ++i)
        stAdd(record, kDAPIControlString, "Field");
    // Read before the layout, which moves the box.
    NSRect publicBox = login.dialog->oPublicUserCheckBox->frame();
    login.dialog->mMakeNewControls(record.get());
    // 40 rows of 27 points from 340 down, and 100 for the buttons: 840 short.
    EXPECT_EQ(login.windowFrame().size.height, 1240);
    EXPECT_EQ(login.windowFrame().origin.y, 0);
    EXPECT_EQ(login.dialog->window()->contentView()->frame().size.height, 1240);
    EXPECT_EQ(login.dialog->oPublicUserCheckBox->frame().origin.y, publicBox.origin.y + 840);
    // 352 is the separator's place in the shipped window; everything at the top shifts by the same
    // 840.
    EXPECT_EQ(login.dialog->oSeparatorTop->frame().origin.y, 352 + 840);
    std::vector<NSView*> views = login.views();
    ASSERT_EQ(views.size(), 80u);
    EXPECT_EQ(views.front()->frame().origin.y, 315 + 840);
    // The rows now start at 1180, and 1180 - 1080 leaves the last field at 100, just above the
    // strip kept for the buttons.
    EXPECT_EQ(views.back()->frame().origin.y, 100);
    // The buttons stay at the bottom.
    EXPECT_EQ(login.dialog->oOKButton->frame().origin.y, 8);
}

namespace {

struct KindCase
{
    const char* name;
    int type;
    // Runs after type and name are set, on a control that is otherwise zero. The lambdas in the
    // table capture nothing, so they convert to this plain function pointer.
    void (*fill)(_Control&);
    const char* views; // class names of the label and values
    // A text control shows its value in the label in place of its name.
    const char* text;  // the first value's text, or the label's when there is none
    bool secure;
};

const KindCase kKindCases[] = {
    {"string shown as a password", kDAPIControlString,
     [](_Control& c) {
         vSet(c.stringControl.value, "secret");
         c.stringControl.max = 32;
         // Display type 2 asks for a hidden entry, which makes the field an NSSecureTextField.
         c.stringControl.displayType = 2;
     },
     "NSTextField NSSecureTextField", "secret", true},
    {"string cut to its max", kDAPIControlString,
     [](_Control& c) {
         vSet(c.stringControl.value, "abcdefgh");
         c.stringControl.max = 4;
     },
     "NSTextField NSTextField", "abcd", false},
    {"string cut at a whole character", kDAPIControlString,
     [](_Control& c) {
         // The maximum counts bytes. Each of these characters takes two, so 3 bytes would cut the
         // second one in half; it is dropped whole and one character is left.
         vSet(c.stringControl.value, "\xC3\xA9\xC3\xA9\xC3\xA9");
         c.stringControl.max = 3;
     },
     "NSTextField NSTextField", "\xC3\xA9", false},
    {"number, ten characters at most, secret", kDAPIControlNumeric,
     [](_Control& c) {
         // The minus sign counts among the ten characters, so nine digits remain: -123456789.
         c.numericControl.value = -1234567890123LL;
         c.numericControl.displayType = 2;
     },
     "NSTextField NSSecureTextField", "-123456789", true},
    {"string selection, never secret", kDAPIControlStringSelection,
     [](_Control& c) {
         vSet(c.stringSelectionControl.value, "ab");
         c.stringSelectionControl.max = 10;
     },
     "NSTextField NSTextField", "ab", false},
    {"search string cut to its max", kDAPIControlSearchString,
     [](_Control& c) {
         vSet(c.searchStringControl.value, "abcdef");
         c.searchStringControl.max = 2;
     },
     "NSTextField NSTextField", "ab", false},
    {"text: the label alone", kDAPIControlText,
     [](_Control& c) { vSet(c.textControl.value, "Ask at the desk."); }, "NSTextField",
     "Ask at the desk.", false},
    {"multiple selection: the first item", kDAPIControlStaticMultipleSelection,
     [](_Control& c) {
         // No value is set here, so nothing but the list's order decides what is selected.
         _SelectionList& list = c.staticMultipleSelectionControl.selectionList;
         list.arraySize = 2;
         vSet(list.selection[0].name, "One");
         vSet(list.selection[1].name, "Two");
     },
     "NSTextField NSPopUpButton", "One", false},
    {"selection matching no id: the first item", kDAPIControlStaticSelection,
     [](_Control& c) {
         _SelectionList& list = c.staticSelectionControl.selectionList;
         list.arraySize = 2;
         vSet(list.selection[0].id, "a");
         vSet(list.selection[0].name, "Sales");
         vSet(list.selection[1].id, "b");
         vSet(list.selection[1].name, "Design");
         // Matches neither "a" nor "b", so the selection falls back to index 0.
         vSet(c.staticSelectionControl.value, "z");
     },
     "NSTextField NSPopUpButton", "Sales", false},
    {"a selection list longer than 20", kDAPIControlStaticSelection,
     [](_Control& c) { c.staticSelectionControl.selectionList.arraySize = 200; },
     "NSTextField NSPopUpButton", "", false},
    {"kind 8: the label alone", 8, [](_Control&) {}, "NSTextField", "Name", false},
    {"unknown kind: the label alone", 42, [](_Control&) {}, "NSTextField", "Name", false},
    {"a label that is no UTF-8", kDAPIControlText,
     [](_Control& c) { vSet(c.textControl.value, "\xFF\xFE"); }, "NSTextField", "", false},
};

} // namespace

TEST(NameServerLayout, EachKindGetsItsViews)
{
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no view of the kind before can be counted.
        Login2M login;
        ASSERT_NE(login.dialog, nullptr);
        Record record = stRecord();
        c.fill(stAdd(record, c.type, "Name"));
        login.dialog->mMakeNewControls(record.get());
        std::vector<NSView*> views = login.views();
        std::string classes;
        for (NSView* view : views)
            classes += (classes.empty() ? "" : " ") + view->className();
        EXPECT_EQ(classes, c.views);
        ASSERT_FALSE(views.empty());
        // The first value where there is one; kinds without values have only their label to show.
        NSView* shown = views.size() > 1 ? views[1] : views[0];
        EXPECT_EQ(sText(shown), c.text);
        NSTextField* field = dynamic_cast<NSTextField*>(shown);
        // NSSecureTextField is an NSTextField, so the cast succeeds for both. For a pop-up it
        // gives null and the left side is false, which matches the table.
        EXPECT_EQ(field && field->isSecure(), c.secure);
        if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(shown)) {
            // With a count of 200 in the record the pop-up must stop at 20 entries, the list's
            // capacity.
            EXPECT_LE(popup->numberOfItems(), 20);
        }
    }
}

namespace {

struct DateCase
{
    const char* name;
    int displayType;
    // 2 takes the start values from the record; 1 leaves the edits empty and the zone unknown,
    // whatever the record holds.
    int defaultType;
    uint16_t year;
    const char* month;
    const char* day;
    const char* hour;
    const char* minute;
    const char* zoneHour;
    const char* zoneMinute;
    // Grows with the display type: 9 for the date, 6 for the time, 14 for both and 16 with the
    // zone added. An unknown type has the label alone.
    size_t viewCount;      // the label's included
    // Values are read as numbers and range-checked one by one: "05" shows as 5, while month 13,
    // day 0, minute 75 and year 10000 leave their own edit empty. Year 0 shows as 0, unlike an
    // empty month.
    const char* shown;     // the edits' texts, joined with "|"
    // The index is 24 minus two for each hour and one for a half hour, with the sign of the zone:
    // +5:30 gives 24 - 11 = 13, and -5:30 gives 24 + 11 = 35. Anything outside -12:00 to +12:00
    // gets 49, the entry for no zone.
    int zoneItem;          // -1: no zone pop-up
};

const DateCase kDateCases[] = {
    {"time, defaults from the record: a minute out of range stays empty", 3, 2, 0, "", "", "7",
     "75", "", "", 6, "7|", -1},
    {"date and time from the record", 1, 2, 2024, "05", "31", "23", "59", "", "", 14,
     "2024|5|31|23|59", -1},
    {"date only, out of range", 2, 2, 10000, "13", "0", "", "", "", "", 9, "||", -1},
    {"date and time without the record's values", 1, 1, 2024, "5", "5", "5", "5", "", "", 14,
     "||||", -1},
    {"zone -5:30", 4, 2, 2024, "1", "1", "0", "0", "-5", "-30", 16, "2024|1|1|0|0", 35},
    {"zone +5:30", 4, 2, 2024, "1", "1", "0", "0", "5", "30", 16, "2024|1|1|0|0", 13},
    {"zone 13 is no zone", 4, 2, 0, "", "", "", "", "13", "0", 16, "0||||", 49},
    {"zone +12:30 is no zone", 4, 2, 0, "", "", "", "", "12", "30", 16, "0||||", 49},
    {"zone -12:00", 4, 2, 0, "", "", "", "", "-12", "0", 16, "0||||", 48},
    {"no zone in the record", 4, 1, 0, "", "", "", "", "", "", 16, "||||", 49},
    {"a display type without views", 9, 2, 0, "", "", "", "", "", "", 1, "", -1},
};

} // namespace

TEST(NameServerLayout, DateAndTimeStartFromTheRecord)
{
    for (const DateCase& c : kDateCases) {
        SCOPED_TRACE(c.name);
        Login2M login;
        ASSERT_NE(login.dialog, nullptr);
        Record record = stRecord();
        _DateAndTimeControl& date = stAdd(record, kDAPIControlDateAndTime, "When").dateAndTimeControl;
        date.displayType = static_cast<uint8_t>(c.displayType);
        date.defaultType = static_cast<uint8_t>(c.defaultType);
        date.value.year = c.year;
        vSet(date.value.month, c.month);
        vSet(date.value.day, c.day);
        vSet(date.value.hour, c.hour);
        vSet(date.value.minute, c.minute);
        vSet(date.value.timeZone.hour, c.zoneHour);
        vSet(date.value.timeZone.minute, c.zoneMinute);
        login.dialog->mMakeNewControls(record.get());
        std::vector<NSView*> views = login.views();
        ASSERT_EQ(views.size(), c.viewCount);
        std::string shown;
        // Testing whether shown is empty would not do: the first edits may be empty themselves,
        // and three empty ones must still give "||".
        bool first = true;
        NSPopUpButton* zone = nullptr;
        // Starts after the label. Text fields that cannot be edited count as views but add nothing
        // to the joined text.
        for (size_t i = 1; i < views.size(); ++i) {
            NSTextField* field = dynamic_cast<NSTextField*>(views[i]);
            if (field && field->isEditable()) {
                shown += (first ? "" : "|") + sText(field);
                first = false;
            }
            if (!zone)
                zone = dynamic_cast<NSPopUpButton*>(views[i]);
        }
        EXPECT_EQ(shown, c.shown);
        // Stops the case when a zone pop-up is missing or unexpected, before its selection is
        // looked at.
        ASSERT_EQ(zone != nullptr, c.zoneItem >= 0);
        if (zone) {
            EXPECT_EQ(zone->indexOfSelectedItem(), c.zoneItem);
        }
    }
}

// From +12:00 to -12:00 there are 24 hours in half-hour steps, so 49 entries, and the "--" for no
// zone makes 50. Index 24 is 0:00; 22 is two steps before it, +1:00, and 27 three after it, -1:30.
TEST(NameServerLayout, ZoneListRunsFromPlusTwelveToMinusTwelveInHalfHours)
{
    Login2M login;
    ASSERT_NE(login.dialog, nullptr);
    Record record = stRecord();
    stAdd(record, kDAPIControlDateAndTime, "When").dateAndTimeControl.displayType = 4;
    login.dialog->mMakeNewControls(record.get());
    // With display type 4 the zone pop-up is the last view of the control.
    NSPopUpButton* zone = dynamic_cast<NSPopUpButton*>(login.views().back());
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->numberOfItems(), 50);
    // The zone titles are padded on the left to six characters, so the spaces belong to the
    // expected text.
    const std::pair<int, const char*> items[] = {
        {0, "+12:00"}, {1, "+11:30"}, {22, " +1:00"}, {23, " +0:30"}, {24, "  0:00"},
        {25, " -0:30"}, {27, " -1:30"}, {35, " -5:30"}, {48, "-12:00"}, {49, "  --"},
    };
    for (const auto& item : items) {
        EXPECT_EQ(NSStringToUTF8(zone->itemTitleAtIndex(item.first)), item.second) << item.first;
        EXPECT_TRUE(zone->isItemEnabled(item.first)) << item.first;
    }
    // The record asked for no values: the zone is unknown.
    EXPECT_EQ(zone->indexOfSelectedItem(), 49);
}

TEST(NameServerLayout, DamagedCountsMakeNoMoreThanTheRecordHolds)
{
    Login2M login;
    ASSERT_NE(login.dialog, nullptr);
    Record record = stRecord();
    // Set directly, not through stAdd, so the count disagrees with the controls in the record. A
    // negative count must give no controls at all.
    record->controlList.arraySize = -5;
    login.dialog->mMakeNewControls(record.get());
    EXPECT_EQ(login.dialog->mNumOfControls, 0);
    // More than the 100 controls the record has room for, so the layout has to stop there and not
    // read past the array.
    record->controlList.arraySize = 150;
    login.dialog->mMakeNewControls(record.get());
    // Zeroed controls of no kind: a label each, 100 of them.
    EXPECT_EQ(login.dialog->mNumOfControls, 100);
}
