// The profile dialog's rule engine over a dialog of real controls: rules -> control states,
// hints and focus limits, and rule dictionaries that are malformed.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "ProfileRules.h"
#include "panekit/QVSubWindow.h"

namespace {

// A null string comes back as "(null)", which differs from an empty one, so a check against ""
// fails when a key or message was not set at all.
std::string sText(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : std::string("(null)");
}

// A dictionary from the inside of a property list's top dictionary.
CFDictionaryRef cfCreateDictionary(const std::string& body)
{
    // The body goes in unescaped, so it has to be well-formed plist XML of key and value pairs.
    // The wrapper makes the root a dictionary, which is what the cast at the end relies on.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" +
                      body + "</dict></plist>";
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()),
                                         static_cast<CFIndex>(xml.size())));
    // The Create call hands its reference on to the caller, who has to release it; the callers
    // here wrap the result in CFOwned.
    CFPropertyListRef list =
        CFPropertyListCreateWithData(nullptr, data.get(), 0, nullptr, nullptr);
    // This is EXPECT and not ASSERT because a gtest ASSERT returns without a value and so does not
    // compile in a function that returns one. The XML is printed to show which body did not parse.
    EXPECT_NE(list, nullptr) << xml;
    return static_cast<CFDictionaryRef>(list);
}

// "FixedCST" of rules written as {condition, {actions}}.
std::string sRules(const std::vector<std::pair<std::string, std::vector<std::string>>>& rules)
{
    std::string body = "<key>FixedCST</key><array>";
    // Rules and actions are written in the order given. The cases where the first hint or the
    // first focus limit wins depend on that order.
    for (const auto& rule : rules) {
        body += "<dict><key>Condition</key><string>" + rule.first +
                "</string><key>Actions</key><array>";
        for (const std::string& action : rule.second)
            body += "<string>" + action + "</string>";
        body += "</array></dict>";
    }
    return body + "</array>";
}

// A data source that has a row count and no cell contents. A list picks up a changed count when
// reloadData() is called, so tests set count first, then reload, then select.
struct Rows : NSTableViewDataSource
{
    int count = 0;
    int numberOfRowsInTableView(NSTableView*) override { return count; }
    CFTypeRef tableView(NSTableView*, NSTableColumn*, int) override { return nullptr; }
};

// The group box 5300 is left out: a box is no control and has no enabled state to read.
const int kAllControls[] = {5001, 5003, 5004, 5101, 5102, 5103, 5200, 5201, 5203, 5204, 5301, 5302, 5303, 5304, 5305, 5306, 5307, 5404};

// The profile dialog's controls in a sub-window, with driver profiles behind its list.
class ProfileDialog : public ::testing::Test
{
public:
    // Also called by hand from ConditionsDriveTheirActions, which builds its own fixtures. Both
    // lists start without rows and no rules are loaded yet.
    void SetUp() override
    {
        // The pop-up keeps its own reference to each title.
        for (CFStringRef title : {CFSTR("RGB"), CFSTR("Destination"), CFSTR("Simulation")})
            typePopup->addItemWithTitle(title);
        // Three entries, so that a case can disable items 0 and 1 and leave "Disk" as the one
        // location to choose.
        for (CFStringRef title : {CFSTR("---"), CFSTR("ROM"), CFSTR("Disk")})
            locationPopup->addItemWithTitle(title);
        printerList->setDataSource(&printerRows);
        driverList->setDataSource(&driverRows);
        // These limits decide the length cases: an empty name is below the minimum of 1, and the
        // 64 characters of the "file name too long" case are one above the maximum of 63.
        fileName->setTextLimits(1, 63);
        // The minimum is 0, so an empty profile name is within the field's limits; Condition_009
        // reports it all the same.
        profileName->setTextLimits(0, 31);
        // Ties the numeric IDs to the views. The rule engine and disabled() both reach controls by
        // these IDs, and the entry with ID 0 ends the table.
        const _CTLTableEntry entries[] = {
            {5001, typePopup, kQVControlPopup, nullptr},
            {5003, printerList, kQVControlList, nullptr},
            {5004, button(), kQVControlPushButton, nullptr},
            {5101, driverList, kQVControlList, nullptr},
            {5102, button(), kQVControlPushButton, nullptr},
            {5103, button(), kQVControlPushButton, nullptr},
            {5200, button(), kQVControlPushButton, nullptr},
            {5201, button(), kQVControlPushButton, nullptr},
            {5203, hintIcon, kQVControlIcon, nullptr},
            {5204, hintText, kQVControlStaticText, nullptr},
            {5300, box, kQVControlGroupBox, nullptr},
            {5301, label(), kQVControlStaticText, nullptr},
            {5302, fileName, kQVControlEditText, nullptr},
            {5303, button(), kQVControlPushButton, nullptr},
            {5304, label(), kQVControlStaticText, nullptr},
            {5305, profileName, kQVControlEditText, nullptr},
            {5306, label(), kQVControlStaticText, nullptr},
            {5307, locationPopup, kQVControlPopup, nullptr},
            {5404, button(), kQVControlPushButton, nullptr},
            {0, nullptr, 0, nullptr},
        };
        state.CTLtableRef = window->SpInitControls(entries);
        ASSERT_NE(state.CTLtableRef, nullptr);
        // The hint area starts hidden, so a test that later finds both views visible knows that
        // the code under test showed them.
        hintIcon->setHidden(true);
        hintText->setHidden(true);
    }
    // The rule context goes first, while the controls that the state refers to still exist; then
    // the window, then the views it was given.
    void TearDown() override
    {
        Profile1MDlg_FreeFixedCSTContext(&state);
        window->release();
        for (NSObject* view : views)
            view->release();
    }
    NSButton* button() { return keep(new NSButton()); }
    NSTextField* label() { return keep(new NSTextField()); }
    template <typename T>
    T* keep(T* view)
    {
        // Collects the reference that new gave, so TearDown can release it. A view created without
        // keep() would not be released there.
        views.push_back(view);
        return view;
    }

    // Parses the body and builds the rule context from it. The dictionary reference is dropped on
    // return, yet update() works with the context afterwards, so the context must hold on to what
    // it needs. One state can be given new rules repeatedly, as the loops below do.
    void setRules(const std::string& body)
    {
        CFOwned<CFDictionaryRef> dictionary(cfCreateDictionary(body));
        Profile1MDlg_InitFixedCSTContext(&state, dictionary.get());
    }
    // Driver profiles of the current type, {file name, kind}; the list shows them all.
    void setDriverProfiles(const std::vector<std::pair<std::string, int>>& profiles, int selected)
    {
        // The vector gets its final size before any address is taken. The links and the list head
        // point into it, so growing it later would leave them dangling.
        nodes.assign(profiles.size(), _MyUserProfile{});
        for (size_t i = 0; i < profiles.size(); ++i) {
            // snprintf cuts a longer name to the buffer and still terminates it.
            snprintf(nodes[i].profile.fileName, sizeof nodes[i].profile.fileName, "%s",
                     profiles[i].first.c_str());
            // In the cases below, kind 1 is a profile on the printer and kind 2 a registered
            // driver profile.
            nodes[i].profile.kind = profiles[i].second;
            // The last node links to null, which is where a walk over the profiles has to stop.
            // With two profiles, node 0 points to node 1 and node 1 to null.
            nodes[i].next = i + 1 < profiles.size() ? &nodes[i + 1] : nullptr;
        }
        // Slot 0 is the one filled, so tests with profiles leave the type pop-up alone; the test
        // that picks another type sets no profiles. An empty vector gives a null head.
        state.driverProfileStart[0] = nodes.empty() ? nullptr : &nodes[0];
        // The row count follows the number of nodes here. RowsBeyondTheNodesAreNoProfile raises it
        // afterwards to make the two disagree.
        driverRows.count = static_cast<int>(profiles.size());
        driverList->reloadData();
        // Selecting comes after the reload because the row must exist by then; -1 means no
        // selection.
        driverList->selectRow(selected);
    }
    void setPrinterRows(int count, int selected)
    {
        printerRows.count = count;
        printerList->reloadData();
        printerList->selectRow(selected);
    }
    // Clearing first removes what an earlier pass disabled, hinted or limited, so the result
    // depends on the present rules and control values alone.
    void update()
    {
        Profile1MDlg_ClearFixedConstraints(&state);
        Profile1MDlg_ApplyFixedConstraints(&state);
    }
    // Reads the real enabled state of the controls through the same ID table the rules use. A set
    // lets tests compare without regard to order, and an unexpected extra ID fails the comparison
    // just as a missing one does.
    std::set<int> disabled()
    {
        std::set<int> ids;
        for (int id : kAllControls)
            if (!PDEControlDataIsEnabled(PDEControlDataGetByID(state.CTLtableRef, id)))
                ids.insert(id);
        return ids;
    }
    // Compares the hint by its key because the visible text is empty without translations. A
    // hidden hint gives "", the value RuleCase uses for none.
    std::string shownHint()
    {
        return Profile1MDlg_IsHintShown(&state) ? sText(state.fixedCSTContext->hintKey) : "";
    }

    // Must stay declared before the views below: members are initialized in declaration order, and
    // their initializers call keep(), which pushes into this vector.
    std::vector<NSObject*> views;
    QVSubWindow* window = new QVSubWindow();
    NSPopUpButton* typePopup = keep(new NSPopUpButton());
    NSPopUpButton* locationPopup = keep(new NSPopUpButton());
    NSTableView* printerList = keep(new NSTableView());
    NSTableView* driverList = keep(new NSTableView());
    NSImageView* hintIcon = keep(new NSImageView());
    NSTextField* hintText = keep(new NSTextField());
    NSBox* box = keep(new NSBox());
    NSTextField* fileName = keep(new NSTextField());
    NSTextField* profileName = keep(new NSTextField());
    Rows printerRows;
    Rows driverRows;
    // Owns the nodes that state.driverProfileStart[0] points into, so it must stay unchanged while
    // rules are applied.
    std::vector<_MyUserProfile> nodes;
    // Value-initialized, so its pointers are null before SetUp and the first setRules().
    _Profile1MDlg state{};
};

// One row of the rule table: the rules, a change to the default dialog, and the complete expected
// outcome. Fields that expect nothing are still checked, so a rule with an unwanted side effect
// fails its case.
struct RuleCase
{
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::string>>> rules;
    // Runs after run() has set its defaults and before the rules are applied, so it can override
    // any default. A null function leaves them as they are.
    std::function<void(ProfileDialog&)> setup;
    std::set<int> disabled;
    const char* hint;    // "" none
    const char* limited; // the focus-limit message's key, "" none
};

} // namespace

// Gives the fixture a body-less test so that it can be created as an ordinary object, one for each
// table row, inside a plain TEST.
class ProfileRuleCases : public ProfileDialog
{
public:
    // Sets the rules and defaults, lets the case change them, applies the rules once, then
    // compares disabled controls, hint and focus limit.
    void run(const RuleCase& c)
    {
        SCOPED_TRACE(c.name);
        setRules(sRules(c.rules));
        setPrinterRows(2, 0);
        setDriverProfiles({{"a.icc", 2}, {"b.icc", 2}}, 0);
        // The default name equals that of the selected row 0, so the duplicate conditions have to
        // leave the selected profile out. "b.icc" or "B.ICC" does clash, with row 1.
        fileName->setStringValue(CFSTR("a.icc"));
        profileName->setStringValue(CFSTR("A"));
        if (c.setup)
            c.setup(*this);
        update();
        EXPECT_EQ(disabled(), c.disabled);
        EXPECT_EQ(shownHint(), c.hint);
        CFStringRef message = nullptr;
        // 5404 is asked because the focus limits expected in the table cover it. With no limit in
        // force, limitKey is not read and "" is compared.
        bool limited = Profile1MDlg_IsFocusLimited(&state, 5404, &message);
        EXPECT_EQ(limited ? sText(state.fixedCSTContext->limitKey) : std::string(), c.limited);
        // This session has no translations: the message shows nothing, never the key.
        if (limited) {
            EXPECT_EQ(sText(message), "");
        }
    }
    // testing::Test declares TestBody pure virtual; without this override the class could not be
    // instantiated.
    void TestBody() override {}
};

TEST(ProfileRules, ConditionsDriveTheirActions)
{
    // Builds count profiles named p0.icc, p1.icc and so on, all of kind 2. The cases use 30 and 29
    // to pin the threshold of Condition_003: 30 holds, 29 does not.
    auto thirty = [](int count) {
        std::vector<std::pair<std::string, int>> profiles;
        for (int i = 0; i < count; ++i)
            profiles.push_back({"p" + std::to_string(i) + ".icc", 2});
        return profiles;
    };
    // Most conditions have a case that holds and a near miss that does not. In the last case,
    // Condition_999 drops its whole rule, while "Bogus" costs its rule just that action:
    // GrayOut_011 beside it still disables 5404.
    const RuleCase cases[] = {
        {"Condition_None always holds", {{"Condition_None", {"GrayOut_006"}}}, nullptr,
         {5301, 5302, 5303, 5304, 5305, 5306, 5307}, "", ""},
        {"empty printer list", {{"Condition_001", {"GrayOut_003", "GrayOut_001"}}},
         [](ProfileDialog& d) { d.setPrinterRows(0, -1); }, {5003, 5200, 5201}, "", ""},
        {"printer list with a selection", {{"Condition_001", {"GrayOut_003"}}}, nullptr, {}, "",
         ""},
        {"driver list without a selection", {{"Condition_002", {"GrayOut_005", "GrayOut_002"}}},
         [](ProfileDialog& d) { d.setDriverProfiles({{"a.icc", 2}}, -1); }, {5101, 5103}, "", ""},
        {"lower-case condition at 30 profiles", {{"condition_003", {"GrayOut_004", "Hint_002"}}},
         [&](ProfileDialog& d) { d.setDriverProfiles(thirty(30), 0); }, {5102}, "ProfileHint_002",
         ""},
        {"29 profiles are not full", {{"Condition_003", {"GrayOut_004", "Hint_002"}}},
         [&](ProfileDialog& d) { d.setDriverProfiles(thirty(29), 0); }, {}, "", ""},
        {"selected profile is on the printer", {{"Condition_004", {"GrayOut_007", "GrayOut_008"}}},
         [](ProfileDialog& d) { d.setDriverProfiles({{"a.icc", 1}}, 0); },
         {5301, 5302, 5303, 5304, 5305}, "", ""},
        {"selected profile is registered", {{"Condition_004", {"GrayOut_007"}}}, nullptr, {}, "",
         ""},
        {"one location left", {{"Condition_005", {"GrayOut_009"}}},
         [](ProfileDialog& d) {
             // Items 0 and 1 go, item 2 stays: one choice left is what makes Condition_005 hold.
             d.locationPopup->setItemEnabled(0, false);
             d.locationPopup->setItemEnabled(1, false);
         },
         {5306, 5307}, "", ""},
        {"file name of another profile, other case",
         {{"Condition_006", {"GrayOut_011", "LimitFocus_001"}}},
         [](ProfileDialog& d) { d.fileName->setStringValue(CFSTR("B.ICC")); }, {5404}, "",
         "ProfileHint_004"},
        {"file name only of the selected profile", {{"Condition_006", {"GrayOut_011"}}}, nullptr,
         {}, "", ""},
        {"empty file name", {{"Condition_007", {"Hint_004"}}},
         [](ProfileDialog& d) { d.fileName->setStringValue(CFSTR("")); }, {}, "ProfileHint_004",
         ""},
        {"empty file name of a printer profile", {{"Condition_007", {"Hint_004"}}},
         [](ProfileDialog& d) {
             // Same empty name as the case before, but the selected profile is now on the printer,
             // and Condition_007 no longer holds.
             d.setDriverProfiles({{"a.icc", 1}}, 0);
             d.fileName->setStringValue(CFSTR(""));
         },
         {}, "", ""},
        {"focused file name with text", {{"Condition_008", {"Hint_001"}}},
         [](ProfileDialog& d) { d.state.focusedControl = d.fileName; }, {}, "ProfileHint_001", ""},
        {"file name not focused", {{"Condition_008", {"Hint_001"}}}, nullptr, {}, "", ""},
        {"empty profile name", {{"Condition_009", {"Hint_005"}}},
         [](ProfileDialog& d) { d.profileName->setStringValue(CFSTR("")); }, {}, "ProfileHint_005",
         ""},
        {"file name too long", {{"Condition_010", {"LimitFocus_003"}}},
         [](ProfileDialog& d) { d.fileName->setStringValue(CFSTR("0123456789012345678901234567890123456789012345678901234567890123")); },
         {}, "", "ProfileHint_006"},
        {"file name within its limits", {{"Condition_012", {"LimitFocus_003"}}}, nullptr, {}, "",
         ""},
        {"duplicate after the field is pushed", {{"Condition_011", {"LimitFocus_002"}}},
         [](ProfileDialog& d) { d.fileName->setStringValue(CFSTR("b.icc")); }, {}, "",
         "ProfileHint_005"},
        {"first hint wins",
         {{"Condition_None", {"Hint_001"}}, {"Condition_None", {"Hint_003", "Hint_007"}}},
         nullptr, {}, "ProfileHint_001", ""},
        {"Hint_000 always shows",
         {{"Condition_None", {"Hint_001"}}, {"Condition_None", {"Hint_000"}}}, nullptr, {},
         "ProfileHint_000", ""},
        {"first focus limit wins",
         {{"Condition_None", {"LimitFocus_004"}}, {"Condition_None", {"LimitFocus_005"}}},
         nullptr, {}, "", "ProfileHint_010"},
        {"unknown names are dropped",
         {{"Condition_999", {"GrayOut_001"}}, {"Condition_None", {"GrayOut_999", "Hint_9"}},
          {"Condition_None", {"Bogus", "GrayOut_011"}}},
         nullptr, {5404}, "", ""},
    };
    for (const RuleCase& c : cases) {
        // A fresh dialog for each case, so no control value or rule carries over. gtest calls
        // SetUp and TearDown just for fixtures it creates itself, hence the explicit calls.
        ProfileRuleCases fixture;
        fixture.SetUp();
        fixture.run(c);
        fixture.TearDown();
    }
}

// The list may show more rows than the type's nodes (a list reloaded before its nodes were
// rebuilt): rows without a node are no profile, and the duplicate search ends with the nodes.
TEST_F(ProfileDialog, RowsBeyondTheNodesAreNoProfile)
{
    // Each row uses Hint_001 as a probe: the hint is shown exactly when the condition holds.
    const struct
    {
        const char* condition;
        int selected;
        const char* fileName;
        bool holds;
    } cases[] = {
        {"Condition_004", 2, "a.icc", false}, // the printer's profile is the only node
        {"Condition_004", 0, "a.icc", true},
        {"Condition_007", 2, "", false},
        {"Condition_006", 2, "a.icc", true},  // the one node has the name
        {"Condition_011", 2, "z.icc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " row " + std::to_string(c.selected));
        setRules(sRules({{c.condition, {"Hint_001"}}}));
        setDriverProfiles({{"a.icc", 1}}, -1);
        // Raised after setDriverProfiles() has made one node and one row. Rows 1 and 2 now exist
        // in the list without a node behind them.
        driverRows.count = 3;
        driverList->reloadData();
        driverList->selectRow(c.selected);
        fileName->setStringValue(CFOwned<CFStringRef>(NSStringCreateWithUTF8(c.fileName)).get());
        update();
        // With row 2 selected, "a.icc" is a duplicate because node 0 is not the selected profile.
        // "z.icc" matches nothing, so that search has to run to the end of the single node and
        // stop there.
        EXPECT_EQ(Profile1MDlg_IsHintShown(&state), c.holds);
    }
}

TEST_F(ProfileDialog, TypePopupKeepsOnlyTheChosenType)
{
    setRules(sRules({{"Condition_None", {"GrayOut_010"}}}));
    // Chosen before update(), since the action reads the selection when it is applied: item 1
    // stays enabled, items 0 and 2 are disabled.
    typePopup->selectItemAtIndex(1);
    update();
    EXPECT_FALSE(typePopup->isItemEnabled(0));
    EXPECT_TRUE(typePopup->isItemEnabled(1));
    EXPECT_FALSE(typePopup->isItemEnabled(2));
    // Clearing has to restore the menu items as well, which disabled() would not notice because it
    // looks at whole controls.
    Profile1MDlg_ClearFixedConstraints(&state);
    for (int item = 0; item < 3; ++item)
        EXPECT_TRUE(typePopup->isItemEnabled(item)) << item;
}

TEST_F(ProfileDialog, ClearUndoesEveryEffect)
{
    setRules(sRules({{"Condition_None",
                      {"GrayOut_001", "GrayOut_002", "GrayOut_003", "GrayOut_004", "GrayOut_005",
                       "GrayOut_006", "GrayOut_011", "LimitFocus_001", "Hint_003"}}}));
    update();
    // From the case table: GrayOut_001 and 003 give 3 controls, 002 and 005 give 2, 004 gives 1,
    // 006 gives 7 and 011 gives 1, so 14. The IDs left enabled are 5001, 5004, 5203 and 5204.
    EXPECT_EQ(disabled().size(), 14u);
    EXPECT_TRUE(Profile1MDlg_IsFocusLimited(&state, 5001, nullptr));
    Profile1MDlg_ClearFixedConstraints(&state);
    EXPECT_EQ(disabled(), std::set<int>());
    EXPECT_FALSE(Profile1MDlg_IsHintShown(&state));
    EXPECT_FALSE(Profile1MDlg_IsFocusLimited(&state, 5001, nullptr));
}

TEST_F(ProfileDialog, FocusLimitGuardsTheControlsThatLeaveTheField)
{
    setRules(sRules({{"Condition_None", {"LimitFocus_001"}}}));
    update();
    // Asks for the limit by control ID and passes no message pointer, which is allowed when the
    // text is not wanted.
    for (int id : {5001, 5003, 5101, 5102, 5200, 5201, 5004, 5404})
        EXPECT_TRUE(Profile1MDlg_IsFocusLimited(&state, id, nullptr)) << id;
    // These stay free under the limit, among them 5302, the file name field itself, so the user
    // can still correct the name.
    for (int id : {5103, 5303, 5302, 5307})
        EXPECT_FALSE(Profile1MDlg_IsFocusLimited(&state, id, nullptr)) << id;
}

TEST_F(ProfileDialog, UpdateWithoutARuleHintShowsTheDefaultHint)
{
    // No driver profiles are set in this test, so Condition_004 has no selected profile to test
    // and its hint stays away.
    setRules(sRules({{"Condition_004", {"Hint_001"}}}));
    update();
    // Stops here if a rule hint is already up, since the checks below would then not show that the
    // default hint call did the work.
    ASSERT_FALSE(Profile1MDlg_IsHintShown(&state));
    Profile1MDlg_ShowDefaultHint(&state);
    EXPECT_EQ(shownHint(), "ProfileHint_000");
    EXPECT_FALSE(hintIcon->isHidden());
    EXPECT_FALSE(hintText->isHidden());
    // No bundle, so no translation: the hint area shows an empty text, not the key.
    EXPECT_EQ(sText(hintText->stringValue()), "");
}

TEST(ProfileRules, MissingControlsMakeConditionsFalse)
{
    const char* conditions[] = {"Condition_001", "Condition_002", "Condition_003",
                                "Condition_004", "Condition_005", "Condition_006",
                                "Condition_007", "Condition_008", "Condition_009",
                                "Condition_010", "Condition_011", "Condition_012"};
    // No control table, lists or profile nodes: each condition has to come out false by finding
    // its control missing.
    _Profile1MDlg state{};
    for (const char* condition : conditions) {
        SCOPED_TRACE(condition);
        CFOwned<CFDictionaryRef> rules(cfCreateDictionary(sRules({{condition, {"Hint_001"}}})));
        Profile1MDlg_InitFixedCSTContext(&state, rules.get());
        Profile1MDlg_ClearFixedConstraints(&state);
        Profile1MDlg_ApplyFixedConstraints(&state);
        EXPECT_FALSE(Profile1MDlg_IsHintShown(&state));
    }
    // Every action on a dialog without controls is skipped.
    std::vector<std::string> all;
    // Eleven GrayOut, five LimitFocus and twelve Hint names, 28 in total, matching the action
    // count checked below.
    for (const char* name :
         {"GrayOut_001", "GrayOut_002", "GrayOut_003", "GrayOut_004", "GrayOut_005", "GrayOut_006",
          "GrayOut_007", "GrayOut_008", "GrayOut_009", "GrayOut_010", "GrayOut_011",
          "LimitFocus_001", "LimitFocus_002", "LimitFocus_003", "LimitFocus_004",
          "LimitFocus_005", "Hint_000", "Hint_001", "Hint_002", "Hint_003", "Hint_004",
          "Hint_005", "Hint_006", "Hint_007", "Hint_008", "Hint_009", "Hint_010", "Hint_011"})
        all.push_back(name);
    CFOwned<CFDictionaryRef> rules(cfCreateDictionary(sRules({{"Condition_None", all}})));
    Profile1MDlg_InitFixedCSTContext(&state, rules.get());
    // ASSERT, because the next line reads items[0], which exists only if the rule was accepted.
    ASSERT_EQ(state.fixedCSTContext->itemCount, 1);
    EXPECT_EQ(state.fixedCSTContext->items[0].actionCount, 28);
    Profile1MDlg_ApplyFixedConstraints(&state);
    // Hints and focus limits are kept in the rule context, so they take effect even with no hint
    // views to show them; the GrayOut actions find nothing to disable.
    EXPECT_TRUE(Profile1MDlg_IsHintShown(&state));
    EXPECT_TRUE(Profile1MDlg_IsFocusLimited(&state, 5404, nullptr));
    // A plain TEST has no TearDown, so the context is freed by hand.
    Profile1MDlg_FreeFixedCSTContext(&state);
}

// Malformed input must still produce a context, but an empty one: itemCount 0 and items null. An
// accepted rule needs a string Condition and an array of Actions with at least one string in it.
TEST(ProfileRules, MalformedRuleDictionariesGiveNoRules)
{
    const struct
    {
        const char* name;
        const char* body;
    } cases[] = {
        {"no FixedCST", "<key>Other</key><string>x</string>"},
        {"FixedCST is a string", "<key>FixedCST</key><string>Condition_None</string>"},
        {"elements are not dictionaries",
         "<key>FixedCST</key><array><string>Condition_None</string><integer>3</integer>"
         "<array/></array>"},
        {"Condition is a number",
         "<key>FixedCST</key><array><dict><key>Condition</key><integer>1</integer>"
         "<key>Actions</key><array><string>GrayOut_011</string></array></dict></array>"},
        {"Actions is a string",
         "<key>FixedCST</key><array><dict><key>Condition</key><string>Condition_None</string>"
         "<key>Actions</key><string>GrayOut_011</string></dict></array>"},
        {"actions are not strings",
         "<key>FixedCST</key><array><dict><key>Condition</key><string>Condition_None</string>"
         "<key>Actions</key><array><integer>11</integer><dict/></array></dict></array>"},
        {"no Condition",
         "<key>FixedCST</key><array><dict>"
         "<key>Actions</key><array><string>GrayOut_011</string></array></dict></array>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFDictionaryRef> dictionary(cfCreateDictionary(c.body));
        // A new state for each case, so the empty result cannot come from an earlier one.
        _Profile1MDlg state{};
        Profile1MDlg_InitFixedCSTContext(&state, dictionary.get());
        ASSERT_NE(state.fixedCSTContext, nullptr);
        EXPECT_EQ(state.fixedCSTContext->itemCount, 0);
        EXPECT_EQ(state.fixedCSTContext->items, nullptr);
        // Applying an empty context must do nothing, even with no controls present.
        Profile1MDlg_ApplyFixedConstraints(&state);
        Profile1MDlg_FreeFixedCSTContext(&state);
    }
    // No dictionary at all, and no state at all.
    _Profile1MDlg state{};
    // A null dictionary gives an empty context too, so itemCount can be read without a null check
    // after Init.
    Profile1MDlg_InitFixedCSTContext(&state, nullptr);
    EXPECT_EQ(state.fixedCSTContext->itemCount, 0);
    Profile1MDlg_FreeFixedCSTContext(&state);
    Profile1MDlg_ApplyFixedConstraints(nullptr);
    // Runs after the context was freed: clearing must cope with that, and the focus query must
    // then answer false.
    Profile1MDlg_ClearFixedConstraints(&state);
    EXPECT_FALSE(Profile1MDlg_IsFocusLimited(&state, 5404, nullptr));
}
