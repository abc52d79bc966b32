// PPD access on libcups: references, option records with translations, product name and
// nickname, and the conflict test of UIConstraints.

#include <vector>

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVConstraints.h"
#include "panekit/QVPPD.h"

// Checks PPD lookups made through a print dialog session: option records, paper and product names,
// and the constraints between options. Tests that need a loaded pane use a QVHarness on the
// TestPane fixture, while the table-driven ones open a new QVTestSession for each case, set print
// settings, call one function and read the result back. Status codes are compared as plain
// numbers, with 0 for success. Results wrapped in CFOwned are references the test must release;
// the other strings are only borrowed.
TEST(PPD, OptionRecordsCarryChoicesAndTranslations)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    PPDReference reference = nullptr;
    // The reference is used by the calls down to FreePPDReference, so it has to outlive the option
    // records and the tiny record made from it.
    ASSERT_EQ(GetPPDReference(session, &reference), 0);
    _PPDUIOption* duplex = CreatePPDUIOptionWithCFKey(reference, CFSTR("QVDuplex"), session);
    ASSERT_NE(duplex, nullptr);
    EXPECT_EQ(sCF(PPDUIOptionGetSelfAlias(duplex)), "Two-Sided");
    EXPECT_EQ(sCF(duplex->defaultChoice), "None");
    EXPECT_EQ(sCF(PPDUIOptionGetDefaultAlias(duplex)), "Off");
    EXPECT_EQ(sCF(PPDUIOptionKeyToAlias(duplex, CFSTR("DuplexTumble"))), "Short Edge");
    // Positions count from 0. QVDuplex has three choices, with the default None at 0 and
    // DuplexTumble last at 2.
    EXPECT_EQ(PPDUIOptionKeyToIndex(duplex, CFSTR("DuplexTumble")), 2);
    // An unknown choice gives null, not the key itself, so a caller has to check before it uses
    // the translation.
    EXPECT_EQ(PPDUIOptionKeyToAlias(duplex, CFSTR("Sideways")), nullptr);
    EXPECT_EQ(duplex->uiType, 1);
    DeletePPDUIOption(duplex);
    _PPDUIOption* collate = CreatePPDUIOption(reference, "QVCollate", session);
    ASSERT_NE(collate, nullptr);
    EXPECT_EQ(collate->uiType, 0);
    DeletePPDUIOption(collate);
    // An option the PPD lacks gives no record at all, so there is nothing to delete here.
    EXPECT_EQ(CreatePPDUIOption(reference, "NoSuchOption", session), nullptr);
    CFOwned<CFStringRef> binding(PDECustomGetPPDDefaultItem(reference, CFSTR("Binding")));
    EXPECT_EQ(sCF(binding.get()), "Left");
    CFOwned<CFStringRef> alias(PDECustomGetPPDAliasItem(CFSTR("Binding"), CFSTR("Top"), reference, session));
    EXPECT_EQ(sCF(alias.get()), "Top Edge");
    EXPECT_EQ(PDECustomGetPPDAliasItem(CFSTR("Binding"), CFSTR("Middle"), reference, session), nullptr);

    // The small record: choices and the default's position only.
    _PPDUIOptionTiny tiny;
    // The record lives on the stack and the setup fills it in. Only its contents are given back by
    // FreePPDUIOptionTiny.
    ASSERT_TRUE(SetupPPDUIOptionTiny(reference, "QVDuplex", &tiny));
    ASSERT_EQ(CFArrayGetCount(tiny.keys), 3);
    EXPECT_EQ(tiny.defaultIndex, 0);
    EXPECT_EQ(sCF(static_cast<CFStringRef>(CFArrayGetValueAtIndex(tiny.keys, 2))), "DuplexTumble");
    FreePPDUIOptionTiny(&tiny);
    // Freeing also clears the pointer, so the record does not keep the address of a released
    // array.
    EXPECT_EQ(tiny.keys, nullptr);
    EXPECT_FALSE(SetupPPDUIOptionTiny(reference, "NoSuchOption", &tiny));
    // On failure the index is -1, which cannot be mistaken for 0, the position of the first
    // choice.
    EXPECT_EQ(tiny.defaultIndex, -1);
    FreePPDReference(reference);

    // Starts as true so that the EXPECT_FALSE below proves the call wrote to it. False means the
    // returned name is not the caller's to release.
    bool owned = true;
    EXPECT_EQ(sCF(GetPaperNameByStandardTicketArgument(&owned, session)), "A4");
    EXPECT_FALSE(owned);
    harness.setPrintSetting("PageSize", "Letter");
    // The same session now answers Letter, so the name follows the print settings and is not kept
    // from the first call.
    EXPECT_EQ(sCF(GetPaperNameByStandardTicketArgument(&owned, session)), "Letter");

    EXPECT_EQ(sCF(PDECoreGetPPDProductNameArgument(session)), "V4620");
    CFOwned<CFStringRef> nickname(CreateNickNameCFStringFromPPDArgument(session));
    EXPECT_EQ(sCF(nickname.get()), "QUARVOVELSTIN V4620 Test PS");
}

// The paper the job is laid out on, as the alerts and hints name it.
TEST(PPD, DocumentPaperNameIsThePapersTranslation)
{
    struct Case
    {
        const char* name;
        const char* ppd;
        const char* pageSize; // NULL: none in the print settings
        const char* expected; // NULL: no name
    };
    // With a PPD, a known paper is given by its translation, so Letter becomes US Letter, and a
    // Custom name passes through as it stands. Without a PPD there is nothing to translate with,
    // so A5 stays A5, and with no paper set either there is no name.
    const Case cases[] = {
        {"no paper chosen: the PPD's default", "TrayPaper.ppd", nullptr, "A4 (210 x 297 mm)"},
        {"a paper of the PPD", "TrayPaper.ppd", "Letter", "US Letter"},
        {"a custom size as it is named", "TrayPaper.ppd", "Custom.100x200mm", "Custom.100x200mm"},
        {"no PPD: the print settings' name", "missing.ppd", "A5", "A5"},
        {"no PPD and no paper", "missing.ppd", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVTestSession dialog(PaneFixtureSession(c.ppd));
        QVSession session = dialog.session();
        // For a null pageSize the setting is left out altogether, which is what brings in the
        // PPD's default.
        if (c.pageSize)
            dialog.setPrintSetting("PageSize", c.pageSize);
        // Declared before the paper, so it is destroyed after the paper's reference has been
        // released.
        NSAutoreleaseScope pool;
        CFOwned<CFStringRef> paper(CopyDocumentPaperNameArgument(session));
        // Both sides turn null into the same text, so a missing name can be compared and printed
        // like any other.
        EXPECT_EQ(paper ? sCF(paper.get()) : "(none)", c.expected ? c.expected : "(none)");
    }
    EXPECT_EQ(CopyDocumentPaperNameArgument(nullptr), nullptr);
}

TEST(PPD, MissingPPDGivesNoReferenceAndNoProduct)
{
    TemporaryFolder folder;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    // Names a file that is not created in the fresh folder. The pane must load all the same, as
    // the assertion below demands.
    fixture.ppdPath = folder.file("missing.ppd");
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("TestPane"));
    PPDReference reference = nullptr;
    // The two failures differ: -43 when the session's PPD cannot be had, -50 when there is no
    // session. The reference stays null after the first.
    EXPECT_EQ(GetPPDReference(harness.session(), &reference), -43);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(GetPPDReference(nullptr, &reference), -50);
    EXPECT_EQ(PDECoreGetPPDProductNameArgument(harness.session()), nullptr);
    // Without a PPD a bound pop-up keeps the nib's items.
    EXPECT_EQ(harness.value(1014), "Green");
    EXPECT_EQ(harness.value(1001), "");
}

TEST(PPD, ConflictsFollowTheCurrentChoices)
{
    ppd_file_t* ppd = pQVOpenPPD(QV_PANEKIT_FIXTURES "/TestPane.ppd");
    ASSERT_NE(ppd, nullptr);
    // Builds a lookup that knows one option only. For other keys it returns false, meaning no
    // current choice, and the PPD default of that option applies.
    auto with = [](std::string keyword, std::string choice) {
        // Captures by value, because the lookup is used after this function has returned and its
        // parameters are gone.
        return QVPPDCurrentChoice([=](const std::string& key, std::string* out) {
            if (key != keyword)
                return false;
            *out = choice;
            return true;
        });
    };
    EXPECT_TRUE(bQVPPDChoiceConflicts(ppd, "MediaType", "Transparency", with("QVDuplex", "DuplexTumble")));
    // Only the other option's choice differs from the line before, so the conflict depends on the
    // pair and not on Transparency alone.
    EXPECT_FALSE(bQVPPDChoiceConflicts(ppd, "MediaType", "Transparency", with("QVDuplex", "None")));
    EXPECT_FALSE(bQVPPDChoiceConflicts(ppd, "MediaType", "Plain", with("QVDuplex", "DuplexTumble")));
    // Without a current choice the other option's PPD default counts.
    EXPECT_FALSE(bQVPPDChoiceConflicts(ppd, "MediaType", "Transparency", nullptr));
    // With no lookup at all the default of OptionStapler rules out stapling; the next line lifts
    // that by reporting it as Installed.
    EXPECT_TRUE(bQVPPDChoiceConflicts(ppd, "QVStaple", "True", nullptr));
    EXPECT_FALSE(bQVPPDChoiceConflicts(ppd, "QVStaple", "True", with("OptionStapler", "Installed")));
    vQVClosePPD(ppd);
}

TEST(PPD, HelpTableHoldsThePPDConstraintsAsRecords)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    // The table does not exist until it is created, and asking for it earlier gives null instead
    // of building it.
    EXPECT_EQ(PDECoreGetCSTHelpTablePtrArgument(session, 0), nullptr);
    ASSERT_EQ(PDECoreCreateCSTHelpTableArgument(session, 1), 0);
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(session, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->constraintCount, 6);
    int records = 0;
    const CstDefinition* first = table->constraints[0];
    // The record list ends with a null pointer. constraintCount is no bound for this walk: it
    // counts the 6 constraints, while the list holds 12 records.
    for (const CstDefinition* const* record = table->constraints; *record; ++record)
        ++records;
    // Six constraints, each naming one target choice, as a 1027 and a 1028 record.
    EXPECT_EQ(records, 12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, kCstKindDisableItems);
    EXPECT_STREQ(first->target2.key, "MediaType");
    EXPECT_STREQ(first->target2.value, "Transparency");
    // The choice is held as text in value, and number is -1 beside it.
    EXPECT_EQ(first->target2.number, -1);
    // A record does not hold its conditions but the index of a block in conditionBlocks. The first
    // one reads: with this QVDuplex condition, Transparency of MediaType is the target.
    EXPECT_STREQ(table->conditionBlocks[first->conditionBlock].conditions[0]->key, "QVDuplex");

    const QVCstKeyValue longEdge[] = {{CFSTR("QVDuplex"), CFSTR("DuplexNoTumble")}};
    const QVCstKeyValue oneSided[] = {{CFSTR("QVDuplex"), CFSTR("None")}};
    const QVCstKeyValue transparency[] = {{CFSTR("MediaType"), CFSTR("Transparency")}};
    const QVCstKeyValue plain[] = {{CFSTR("MediaType"), CFSTR("Plain")}};
    // The one call that matches. Each of the three after it changes a single argument: a condition
    // that does not hold, a target that is not constrained, and 1029, a kind for which the table
    // has no records.
    EXPECT_TRUE(bMatchLimitedConditionArgument(session, longEdge, transparency, 1, 1, 2, 1028, 0));
    EXPECT_FALSE(bMatchLimitedConditionArgument(session, oneSided, transparency, 1, 1, 2, 1028, 0));
    EXPECT_FALSE(bMatchLimitedConditionArgument(session, longEdge, plain, 1, 1, 2, 1028, 0));
    EXPECT_FALSE(bMatchLimitedConditionArgument(session, longEdge, transparency, 1, 1, 2, 1029, 0));
}

// A pane that is left re-applies the PPD's constraints from its option to another pane's.
TEST(PPD, ConstraintsFromOneKeyMoveTheOtherToItsFirstAllowedChoice)
{
    struct Case
    {
        const char* name;
        // Written to the print settings before the call; an option not listed here is left to its
        // PPD default.
        std::vector<std::pair<const char*, const char*>> settings;
        const char* from;
        const char* to;
        const char* expected; // the print settings' value of to afterwards, "" none
        bool changed;
    };
    // Only constraints between from and to count, and only to can move. Thick forbids every choice
    // of OHPOpTray, so Tray1 stays and nothing is reported as changed. In the last case Thick is
    // set as well, but from is OHPInterleave, so Tray2 is left alone. A missing value on either
    // side is replaced by the PPD's default before the check.
    const Case cases[] = {
        {"a forbidden choice moves to the first allowed one",
         {{"MediaType", "Plain"}, {"OHPInterleave", "True"}}, "MediaType", "OHPInterleave",
         "False", true},
        {"an allowed choice stays",
         {{"MediaType", "Transparency"}, {"OHPInterleave", "True"}}, "MediaType", "OHPInterleave",
         "True", false},
        {"a constraint naming no choice of the other option",
         {{"OHPInterleave", "False"}, {"OHPInterOption", "Printed"}}, "OHPInterleave",
         "OHPInterOption", "Off", true},
        {"the PPD's default stands in for a missing value and moves",
         {{"OHPInterleave", "False"}}, "OHPInterleave", "OHPOpTray", "Tray2", true},
        {"the from key's PPD default counts",
         {{"OHPInterleave", "True"}}, "MediaType", "OHPInterleave", "False", true},
        {"no choice left: the value stays", {{"MediaType", "Thick"}, {"OHPOpTray", "Tray1"}},
         "MediaType", "OHPOpTray", "Tray1", false},
        {"other options' constraints do not count",
         {{"MediaType", "Thick"}, {"OHPInterleave", "False"}, {"OHPOpTray", "Tray2"}},
         "OHPInterleave", "OHPOpTray", "Tray2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVTestSession dialog(PaneFixtureSession("FollowingOptions.ppd"));
        for (const auto& setting : c.settings)
            dialog.setPrintSetting(setting.first, setting.second);
        NSAutoreleaseScope pool;
        // Starts as the opposite of what is expected, so a call that leaves the flag untouched
        // fails the test.
        bool changed = !c.changed;
        CFOwned<CFStringRef> from(NSStringCreateWithUTF8(c.from));
        CFOwned<CFStringRef> to(NSStringCreateWithUTF8(c.to));
        EXPECT_EQ(UpdateConstraintsPPDArgument(nullptr, dialog.session(), from.get(), to.get(), true,
                                               &changed),
                  0);
        EXPECT_EQ(changed, c.changed);
        // Stays null if the print settings hold no value for the option, which the comparison
        // below treats as an empty string.
        CFStringRef value = nullptr;
        PDECustomGetJobTicketPPDDict(dialog.session(), to.get(), &value);
        EXPECT_EQ(value ? sCF(value) : "", c.expected);
    }

    // Calls in a row share the flag when they do not reset it; a missing PPD changes nothing.
    QVTestSession dialog(PaneFixtureSession("FollowingOptions.ppd"));
    dialog.setPrintSetting("OHPOpTray", "Tray2");
    bool changed = true;
    // With the reset argument false, a flag that was true before stays true, so a caller can run
    // several pairs and ask once at the end whether something moved.
    EXPECT_EQ(UpdateConstraintsPPDArgument(nullptr, dialog.session(), CFSTR("OHPInterleave"),
                                           CFSTR("OHPOpTray"), false, &changed),
              0);
    EXPECT_TRUE(changed);
    // A null target key is refused with -50, yet the flag is still reset first, as the check after
    // it shows.
    EXPECT_EQ(UpdateConstraintsPPDArgument(nullptr, dialog.session(), CFSTR("MediaType"), nullptr,
                                           true, &changed),
              -50);
    EXPECT_FALSE(changed);
    QVTestSession noPPD(PaneFixtureSession("missing.ppd"));
    // The flag pointer may be null for a caller that does not need the answer.
    EXPECT_EQ(UpdateConstraintsPPDArgument(nullptr, noPPD.session(), CFSTR("MediaType"),
                                           CFSTR("OHPInterleave"), true, nullptr),
              -43);
}

TEST(PPD, SupportPageSizeFollowsThePaperSize)
{
    struct Case
    {
        const char* name;
        const char* ppd;
        const char* pageSize; // NULL: none in the print settings
        const char* expected; // "" none written
    };
    // The option is set to the paper's own name if it has such a choice, as for A5, and to Off
    // otherwise, as for Letter. With no PageSize set the default paper decides. Nothing is written
    // if the PPD lacks the option or there is no PPD, so Off and an empty result mean different
    // things.
    const Case cases[] = {
        {"a paper size with a choice of its name", "FollowingOptions.ppd", "A5", "A5"},
        {"a paper size without one", "FollowingOptions.ppd", "Letter", "Off"},
        {"the PPD's default paper size", "FollowingOptions.ppd", nullptr, "Off"},
        {"a PPD without the option", "TrayPaper.ppd", "A4", ""},
        {"no PPD", "missing.ppd", "A5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVTestSession dialog(PaneFixtureSession(c.ppd));
        if (c.pageSize)
            dialog.setPrintSetting("PageSize", c.pageSize);
        NSAutoreleaseScope pool;
        // Returns no status, so the print settings are the only place to see what it did.
        UpdateSupportPageSize(dialog.session());
        CFStringRef value = nullptr;
        PDECustomGetJobTicketPPDDict(dialog.session(), CFSTR("SupportPageSize"), &value);
        EXPECT_EQ(value ? sCF(value) : "", c.expected);
    }
}
