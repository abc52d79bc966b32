// PPD access on libcups: references, option records with translations, product name and
// nickname, and the conflict test of UIConstraints.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "AppKit/NSString.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVPPD.h"

TEST(PPD, OptionRecordsCarryChoicesAndTranslations)
{
    TemporaryFolder folder;
    QVHarness harness(TestPaneFixture(folder));
    ASSERT_TRUE(harness.load("TestPane"));
    QVSession session = harness.session();
    PPDReference reference = nullptr;
    ASSERT_EQ(GetPPDReference(session, &reference), 0);
    _PPDUIOption* duplex = CreatePPDUIOptionWithCFKey(reference, CFSTR("QVDuplex"), session);
    ASSERT_NE(duplex, nullptr);
    EXPECT_EQ(sCF(PPDUIOptionGetSelfAlias(duplex)), "Two-Sided");
    EXPECT_EQ(sCF(duplex->defaultChoice), "None");
    EXPECT_EQ(sCF(PPDUIOptionGetDefaultAlias(duplex)), "Off");
    EXPECT_EQ(sCF(PPDUIOptionKeyToAlias(duplex, CFSTR("DuplexTumble"))), "Short Edge");
    EXPECT_EQ(PPDUIOptionKeyToIndex(duplex, CFSTR("DuplexTumble")), 2);
    EXPECT_EQ(PPDUIOptionKeyToAlias(duplex, CFSTR("Sideways")), nullptr);
    EXPECT_EQ(duplex->uiType, 1);
    DeletePPDUIOption(duplex);
    _PPDUIOption* collate = CreatePPDUIOption(reference, "QVCollate", session);
    ASSERT_NE(collate, nullptr);
    EXPECT_EQ(collate->uiType, 0);
    DeletePPDUIOption(collate);
    EXPECT_EQ(CreatePPDUIOption(reference, "NoSuchOption", session), nullptr);
    FreePPDReference(reference);

    EXPECT_EQ(sCF(PDECoreGetPPDProductNameArgument(session)), "V4620");
    CFOwned<CFStringRef> nickname(CreateNickNameCFStringFromPPDArgument(session));
    EXPECT_EQ(sCF(nickname.get()), "QUARVOVELSTIN V4620 Test PS");
}

TEST(PPD, MissingPPDGivesNoReferenceAndNoProduct)
{
    TemporaryFolder folder;
    QVHarnessFixture fixture = TestPaneFixture(folder);
    fixture.ppdPath = folder.file("missing.ppd");
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("TestPane"));
    PPDReference reference = nullptr;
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
    auto with = [](std::string keyword, std::string choice) {
        return QVPPDCurrentChoice([=](const std::string& key, std::string* out) {
            if (key != keyword)
                return false;
            *out = choice;
            return true;
        });
    };
    EXPECT_TRUE(bQVPPDChoiceConflicts(ppd, "MediaType", "Transparency", with("QVDuplex", "DuplexTumble")));
    EXPECT_FALSE(bQVPPDChoiceConflicts(ppd, "MediaType", "Transparency", with("QVDuplex", "None")));
    EXPECT_FALSE(bQVPPDChoiceConflicts(ppd, "MediaType", "Plain", with("QVDuplex", "DuplexTumble")));
    // Without a current choice the other option's PPD default counts.
    EXPECT_FALSE(bQVPPDChoiceConflicts(ppd, "MediaType", "Transparency", nullptr));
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
    EXPECT_EQ(PDECoreGetCSTHelpTablePtrArgument(session, 0), nullptr);
    ASSERT_EQ(PDECoreCreateCSTHelpTableArgument(session, 1), 0);
    const CSTHelpTable* table = PDECoreGetCSTHelpTablePtrArgument(session, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->constraintCount, 6);
    int records = 0;
    const CstDefinition* first = table->constraints[0];
    for (const CstDefinition* const* record = table->constraints; *record; ++record)
        ++records;
    // Six constraints, each naming one target choice, as a 1027 and a 1028 record.
    EXPECT_EQ(records, 12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, kCstKindDisableItems);
    EXPECT_STREQ(first->target2.key, "MediaType");
    EXPECT_STREQ(first->target2.value, "Transparency");
    EXPECT_EQ(first->target2.number, -1);
    EXPECT_STREQ(table->conditionBlocks[first->conditionBlock].conditions[0]->key, "QVDuplex");

    const QVCstKeyValue longEdge[] = {{CFSTR("QVDuplex"), CFSTR("DuplexNoTumble")}};
    const QVCstKeyValue oneSided[] = {{CFSTR("QVDuplex"), CFSTR("None")}};
    const QVCstKeyValue transparency[] = {{CFSTR("MediaType"), CFSTR("Transparency")}};
    const QVCstKeyValue plain[] = {{CFSTR("MediaType"), CFSTR("Plain")}};
    EXPECT_TRUE(bMatchLimitedConditionArgument(session, longEdge, transparency, 1, 1, 2, 1028, 0));
    EXPECT_FALSE(bMatchLimitedConditionArgument(session, oneSided, transparency, 1, 1, 2, 1028, 0));
    EXPECT_FALSE(bMatchLimitedConditionArgument(session, longEdge, plain, 1, 1, 2, 1028, 0));
    EXPECT_FALSE(bMatchLimitedConditionArgument(session, longEdge, transparency, 1, 1, 2, 1029, 0));
}
