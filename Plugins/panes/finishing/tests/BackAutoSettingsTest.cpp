// The back-side auto-reverse rules: reading them from the custom-information file, the mirror
// decision against the print settings, the mirrored radio value and the back-side values.

#include <gtest/gtest.h>

#include <string>

#include "BackAutoSettings.h"
#include "FinishingSessionFixture.h"
#include "ImageShiftValue.h"
#include "common/CFUtility.h"

namespace {

// A rule array's inside from {binding, reverse} pairs; reverse "" leaves "Reverse" out.
std::string sRules(std::initializer_list<std::pair<const char*, const char*>> rules)
{
    // The reverse word becomes the name of an empty property-list element, so only "true" and
    // "false" give a boolean. An empty list of pairs gives an empty array, which is still a valid
    // section part.
    std::string out = "<array>";
    for (const auto& rule : rules) {
        out += std::string("<dict><key>Key</key><string>") + rule.first + "</string>";
        // Looks at the first character only, so the word must not be NULL.
        if (*rule.second)
            out += std::string("<key>Reverse</key><") + rule.second + "/>";
        out += "</dict>";
    }
    return out + "</array>";
}

std::string sSection(const std::string& ud, const std::string& lr)
{
    // The binding key is always "Binding", so the tests steer the decision through that one print
    // setting. Both arguments must be complete elements, as sRules builds them.
    return "<key>BackAutoReverseSetting</key><dict><key>BindingKey</key><string>Binding</string>"
           "<key>UDShift</key>" + ud + "<key>LRShift</key>" + lr + "</dict>";
}

class BackAuto : public ::testing::Test
{
protected:
    // Also runs after tests that have cleared the record themselves, so clearing twice must do no
    // harm; SetupAndClearKeepTheRecordSound checks that.
    void TearDown() override { UtilFinishing_ClearBackAutoSettings(&settings); }
    // Reads the section written into the custom-information file, as the plug-in does.
    void load(const std::string& section)
    {
        fixture.writeCustomInfoFinishing(section.c_str());
        CFOwned<CFDictionaryRef> dictionary(fixture.copyFinishingSection());
        // A fatal assertion leaves only this helper, not the test that called it: the test would
        // go on with the record as it was.
        ASSERT_TRUE(dictionary);
        EXPECT_EQ(UtilFinishing_SetupBackAutoSettings(&settings, dictionary.get()), 0);
    }
    bool reversed(const char* shiftKey)
    {
        CFOwned<CFStringRef> key(cfText(shiftKey));
        // The decision is made against the session's print settings at the time of the call, so a
        // test sets "Binding" before it asks.
        return UtilFinishing_IsBackAutoSettings(fixture.session(), &settings, key.get());
    }

    FinishingSessionFixture fixture;
    // Starts zeroed because TearDown clears it even when a test stops before loading any rules.
    BackAutoSettings settings{};
};

} // namespace

TEST_F(BackAuto, ShippedRulesMirrorTheAxisTheSheetTurnsOver)
{
    // Nothing is written to the custom-information file first, so this reads the section the
    // fixture provides by itself.
    CFOwned<CFDictionaryRef> section(fixture.copyFinishingSection());
    ASSERT_TRUE(section);
    UtilFinishing_SetupBackAutoSettings(&settings, section.get());
    EXPECT_EQ(settings.isUseCustomSettings, 1);
    EXPECT_EQ(sText(settings.bindingKey), "Binding");
    const struct
    {
        const char* binding;
        bool upDown;
        bool leftRight;
    } cases[] = {{"LongEdge", false, true}, {"ShortEdge", true, false}, {"Top", false, false}};
    // Each binding is asked about both axes, so a rule that mirrored both at once would fail:
    // "LongEdge" may turn left/right only, "ShortEdge" up/down only, and "Top" neither.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.binding);
        fixture.setPrintSetting("Binding", c.binding);
        EXPECT_EQ(reversed("BackUDShift"), c.upDown);
        EXPECT_EQ(reversed("BackLRShift"), c.leftRight);
    }
}

TEST_F(BackAuto, DecisionFollowsThePrintSettingsAndTheRules)
{
    // "Left" and "Top" have opposite rules in the two arrays, so looking in the wrong array
    // changes the answer. "Twice" is listed as true and then as false, so stopping at the first
    // match would give true where false is expected.
    load(sSection(sRules({{"Left", "true"}, {"Top", "false"}, {"Twice", "true"},
                          {"Twice", "false"}, {"Unset", ""}}),
                  sRules({{"Left", "false"}, {"Top", "true"}})));
    struct Case
    {
        const char* name;
        const char* binding;    // NULL: none
        const char* backAuto;   // NULL: none
        const char* shiftKey;
        bool reversed;
    };
    // The rows with front keys use a binding whose rule for that axis is true, "Left" for up/down
    // and "Top" for left/right, so nothing but the side named in the key can make them false.
    const Case cases[] = {
        {"listed binding, rule true", "Left", "True", "BackUDShift", true},
        {"binding compared ignoring case", "LEFT", "True", "BackUDShift", true},
        {"shift key compared ignoring case", "Left", "True", "backudshift", true},
        {"rule false", "Top", "True", "BackUDShift", false},
        {"left/right takes its own array", "Top", "True", "BackLRShift", true},
        {"last matching entry wins", "Twice", "True", "BackUDShift", false},
        {"missing Reverse reads false", "Unset", "True", "BackUDShift", false},
        {"unlisted binding", "Right", "True", "BackUDShift", false},
        {"no Binding in the print settings", nullptr, "True", "BackUDShift", false},
        {"BackAutoSetup missing still applies", "Left", nullptr, "BackUDShift", true},
        {"BackAutoSetup false stops it", "Left", "false", "BackUDShift", false},
        {"front keys are never mirrored", "Left", "True", "FrontUDShift", false},
        {"front keys ignoring case", "Top", "True", "frontlrshift", false},
        {"a value key is no shift key", "Left", "True", "BackUDValue", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are set anew for each row, with NULL for none, so that no row depends on
        // the one before it.
        fixture.setPrintSetting("Binding", c.binding);
        fixture.setPrintSetting("BackAutoSetup", c.backAuto);
        EXPECT_EQ(reversed(c.shiftKey), c.reversed);
    }
}

TEST_F(BackAuto, EachDirectionVisitsOnlyItsOwnEntries)
{
    // The two lists differ in length and have no binding in common, so walking one with the count
    // or the entries of the other shows up.
    load(sSection(sRules({{"A", "false"}, {"B", "false"}, {"C", "true"}}),
                  sRules({{"D", "true"}, {"E", "true"}, {"F", "true"}, {"G", "true"},
                          {"H", "true"}})));
    EXPECT_EQ(settings.UDShiftCount, 3);
    EXPECT_EQ(settings.LRShiftCount, 5);
    // "D" is the first left/right entry and would come right after the third up/down entry if a
    // walk ran on from one list into the other.
    fixture.setPrintSetting("Binding", "D");
    EXPECT_FALSE(reversed("BackUDShift"));
    EXPECT_TRUE(reversed("BackLRShift"));
    // "C" is the last of the three up/down entries, so a walk that stopped one short would miss
    // it.
    fixture.setPrintSetting("Binding", "C");
    EXPECT_TRUE(reversed("BackUDShift"));
    EXPECT_FALSE(reversed("BackLRShift"));
}

TEST_F(BackAuto, MalformedSectionsNeverMirrorAndNeverCrash)
{
    const struct
    {
        const char* name;
        std::string section;
        int useCustom;
        // Counts the elements of the array, usable or not: the last row has a string, an integer
        // and a dictionary with an unusable Key, and so expects 3.
        int udCount;
    } cases[] = {
        {"no BackAutoReverseSetting", "<key>Other</key><true/>", 0, 0},
        {"BackAutoReverseSetting not a dictionary",
         "<key>BackAutoReverseSetting</key><string>x</string>", 0, 0},
        {"rules without arrays", "<key>BackAutoReverseSetting</key><dict/>", 1, 0},
        {"UDShift not an array",
         "<key>BackAutoReverseSetting</key><dict><key>UDShift</key><dict/></dict>", 1, 0},
        {"elements that are no dictionaries and a Key that is no string",
         "<key>BackAutoReverseSetting</key><dict><key>UDShift</key><array><string>Left</string>"
         "<integer>3</integer><dict><key>Key</key><integer>1</integer><key>Reverse</key><true/>"
         "</dict></array></dict>",
         1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same record is used for all rows without clearing in between, so each load also has
        // to replace the state left by the previous one.
        load(c.section);
        EXPECT_EQ(settings.isUseCustomSettings, c.useCustom);
        EXPECT_EQ(settings.UDShiftCount, c.udCount);
        // Elements that cannot be used keep their place but have no binding text. The loop has
        // work only in the last row, as the other counts are 0.
        for (int i = 0; i < settings.UDShiftCount; ++i)
            EXPECT_EQ(settings.UDShiftSetting[i].bindingValue, nullptr);
        // "Left" is the text of the bare string element, and "1" is the integer Key written as
        // text; neither may be taken for a rule.
        for (const char* binding : {"Left", "1", ""}) {
            fixture.setPrintSetting("Binding", binding);
            EXPECT_FALSE(reversed("BackUDShift"));
            EXPECT_FALSE(reversed("BackLRShift"));
        }
    }
}

TEST_F(BackAuto, SetupAndClearKeepTheRecordSound)
{
    // A NULL section leaves what was read before.
    load(sSection(sRules({{"Left", "true"}}), sRules({})));
    // The result is 0 although nothing was read, so it does not tell whether rules are present;
    // isUseCustomSettings does.
    EXPECT_EQ(UtilFinishing_SetupBackAutoSettings(&settings, nullptr), 0);
    EXPECT_EQ(settings.isUseCustomSettings, 1);
    EXPECT_EQ(settings.UDShiftCount, 1);
    EXPECT_EQ(settings.LRShiftCount, 0);

    // Reading again replaces the rules; a section without rules clears them.
    load(sSection(sRules({{"Top", "true"}, {"Left", "false"}}), sRules({{"Top", "true"}})));
    // Two entries and not three: the new rules take the place of the old "Left" rule and are not
    // added to it.
    EXPECT_EQ(settings.UDShiftCount, 2);
    EXPECT_EQ(sText(settings.UDShiftSetting[0].bindingValue), "Top");
    load("<key>Other</key><true/>");
    EXPECT_EQ(settings.isUseCustomSettings, 0);
    // The pointers are checked along with the flag, because a pointer left over from the earlier
    // rules could be used or released again later.
    EXPECT_EQ(settings.bindingKey, nullptr);
    EXPECT_EQ(settings.UDShiftSetting, nullptr);

    load(sSection(sRules({{"Left", "true"}}), sRules({{"Left", "true"}})));
    EXPECT_EQ(UtilFinishing_ClearBackAutoSettings(&settings), 1);
    EXPECT_EQ(settings.isUseCustomSettings, 0);
    EXPECT_EQ(settings.UDShiftCount, 0);
    EXPECT_EQ(settings.LRShiftSetting, nullptr);
    // The record is already empty here, and the answer is still 1, as it is for a NULL record;
    // callers need not keep track of whether they have cleared.
    EXPECT_EQ(UtilFinishing_ClearBackAutoSettings(&settings), 1);
    EXPECT_EQ(UtilFinishing_ClearBackAutoSettings(nullptr), 1);

    // Missing arguments decide false.
    fixture.setPrintSetting("Binding", "Left");
    // Each of the three calls leaves out a different argument: the session, the rules, then the
    // shift key.
    EXPECT_FALSE(UtilFinishing_IsBackAutoSettings(nullptr, &settings, CFSTR("BackUDShift")));
    EXPECT_FALSE(UtilFinishing_IsBackAutoSettings(fixture.session(), nullptr, CFSTR("BackUDShift")));
    EXPECT_FALSE(UtilFinishing_IsBackAutoSettings(fixture.session(), &settings, nullptr));
}

TEST_F(BackAuto, RadioValueSwapsOnlyTheFourDirectionsWhenMirrored)
{
    // The rule is true on both axes, so one binding serves the up/down and the left/right rows
    // alike.
    load(sSection(sRules({{"Left", "true"}}), sRules({{"Left", "true"}})));
    fixture.setPrintSetting("Binding", "Left");
    const struct
    {
        const char* direction;
        const char* key;
        const char* back;
    } cases[] = {
        {"Up", "BackUDShift", "Down"},     {"Down", "BackUDShift", "Up"},
        {"Left", "BackLRShift", "Right"},  {"Right", "BackLRShift", "Left"},
        {"up", "BackUDShift", "up"},       {"Other", "BackUDShift", "Other"},
        {"Up", "FrontUDShift", "Up"},
    };
    // "up" stays as it is because directions are compared exactly, unlike bindings and shift keys.
    // "Up" with a front key stays because that side is not mirrored.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " " + c.key);
        CFOwned<CFStringRef> direction(cfText(c.direction));
        CFOwned<CFStringRef> key(cfText(c.key));
        // The result is read without being released, since the function hands back no new
        // reference.
        EXPECT_EQ(sText(UtilFinishing_ConvertImageShiftRadioValue(
                      direction.get(), fixture.session(), &settings, key.get())),
                  c.back);
    }
    // Not mirrored: the argument itself.
    fixture.setPrintSetting("BackAutoSetup", "False");
    // Compares the pointers, not the characters: the very object passed in has to come back. This
    // works because equal CFSTR literals here are one constant object.
    EXPECT_EQ(UtilFinishing_ConvertImageShiftRadioValue(CFSTR("Up"), fixture.session(), &settings,
                                                        CFSTR("BackUDShift")),
              CFSTR("Up"));
    EXPECT_EQ(UtilFinishing_ConvertImageShiftRadioValue(nullptr, fixture.session(), &settings,
                                                        CFSTR("BackUDShift")),
              nullptr);
}

TEST_F(BackAuto, BackSideSignedValueIsNegatedOnceMoreWhenMirrored)
{
    // German number formatting uses a decimal comma, so the test also shows that reading and
    // writing the values does not follow the user's locale.
    ScopedEnvironment unit("LC_ALL", "de_DE.UTF-8");
    ScopedLocale numbers(LC_ALL, "de_DE.UTF-8");
    // Only the up/down array has rules, which is enough as the rows below use up/down keys only.
    load(sSection(sRules({{"Left", "true"}, {"Top", "false"}}), sRules({})));
    const struct
    {
        const char* binding;
        const char* shiftKey;
        const char* text;
        // These values hold for millimetres: 3 becomes 30 tenths, whereas 3 inches would become
        // 762.
        const char* stored;
    } cases[] = {
        {"Left", "BackUDShift", "3", "30"},   // front 3 mm Up, mirrored
        {"Top", "BackUDShift", "3", "-30"},   // rule false
        {"Right", "BackUDShift", "3", "-30"}, // no rule
        {"Left", "FrontUDShift", "3", "-30"}, // front side
        {"Left", "BackUDShift", "0", "0"},    // never -0 either way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.binding) + " " + c.shiftKey);
        fixture.setPrintSetting("Binding", c.binding);
        CFOwned<CFStringRef> key(cfText(c.shiftKey));
        CFOwned<CFStringRef> text(cfText(c.text));
        // "Up" turns 30 into -30 in every nonzero row; only binding "Left" with the back key
        // negates it again and gives 30. Zero skips both negations and so stays "0".
        CFOwned<CFStringRef> stored(convertImageShiftValue(text.get(), CFSTR("Up"),
                                                           fixture.session(), &settings, key.get()));
        EXPECT_EQ(sText(stored.get()), c.stored);
    }
}
