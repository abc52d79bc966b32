// The constraint engine's evaluation of help-table records: where condition values come from,
// the help table read as outside input, the static tables of the panes and dialogs, and the
// constraints the bundled PPD ships.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestHelpTable.h"
#include "TrUtil.h"
#include "TrayCst.h"
#include "TrayCstTables.h"
#include "TraySessionFixture.h"

namespace {

// Evaluates constraint records against a shown tray, the print settings and the page format, then
// checks the tables and the PPD that are shipped. The record tests fill a TestHelpTable, install
// it in the fixture's session and ask the match function about one record at a time. Damaged
// records are made by changing the table after it is installed. The last tests use no help table
// of their own: they look at the static tables and run the bundled PPD through cupstestppd and the
// constraint query.
struct ValueCase
{
    const char* name;
    CstCondition condition;
    bool holds;
};

} // namespace

// Tray 2 is shown with "Thick" loaded; the print settings name other trays and papers, which
// the tray's own keys do not read.
TEST(TrayCstValues, ConditionKeysReadTheTrayThePrintSettingsAndThePageFormat)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict/>");
    _TrayPluginContextBlock& block = fixture.setupBlock(2);
    TrUtilSetTrayKey(&block.trayContext, 2, kTrPropertyMediaType, CFSTR("Thick"));
    // Settings that contradict the tray: Tray1 and Plain against the shown Tray2 with Thick. A key
    // read from the wrong source gives the opposite answer.
    fixture.setPrintSetting("QVInputSlot", "Tray1");
    fixture.setPrintSetting("MediaType", "Plain");
    fixture.setPrintSetting("QVMediaColor", "Yellow");
    fixture.setPrintSettingNumber("Copies", 3);
    fixture.setPrintSettingNumber("com.apple.print.PageFormat.PMScale", 80);
    // The same key in both places with different numbers, 5 and 9, so the case that expects 5
    // shows which source is asked first. The page format's entries carry a prefix that the
    // condition's key leaves out.
    fixture.setPrintSettingNumber("Both", 5);
    fixture.setPrintSettingNumber("com.apple.print.PageFormat.Both", 9);
    // 1005 asks for equal and 1006 for not equal. Of the orderings, 1012 holds for the 3 copies
    // against 2, and 1011 holds for 0, the value of an absent key, against 1. A text such as
    // Yellow has no order, so 1011 is false for it even against 100.
    const ValueCase cases[] = {
        {"QVInputSlot is the shown tray's", CstMakeCondition("QVInputSlot", "Tray2", 3, 1005), true},
        {"not the print settings' tray", CstMakeCondition("QVInputSlot", "Tray1", 2, 1005), false},
        {"MediaType is the shown tray's paper", CstMakeCondition("MediaType", "Thick", -1, 1005), true},
        {"not the print settings' paper", CstMakeCondition("MediaType", "Plain", -1, 1005), false},
        {"the tray's paper differs", CstMakeCondition("MediaType", "Plain", -1, 1006), true},
        {"QVMediaColor from the print settings", CstMakeCondition("QVMediaColor", "Yellow", -1, 1005),
         true},
        {"a text makes an ordering false", CstMakeCondition("QVMediaColor", "", 100, 1011), false},
        {"an integer of the print settings", CstMakeCondition("Copies", "", 2, 1012), true},
        {"the page format when the print settings lack it", CstMakeCondition("PMScale", "", 80, 1005),
         true},
        {"the print settings before the page format", CstMakeCondition("Both", "", 5, 1005), true},
        {"a key without any value counts as 0", CstMakeCondition("Missing", "", 0, 1005), true},
        {"... also for !=", CstMakeCondition("Missing", "", 0, 1006), false},
        {"... and orderings", CstMakeCondition("Missing", "", 1, 1011), true},
        {"PageSize falls back to the paper name", CstMakeCondition("PageSize", "A4", -1, 1005), true},
    };
    TestHelpTable help(fixture.session());
    // Adds one record per case in the order of the cases, so constraints[i] belongs to cases[i] in
    // the loop below.
    for (const ValueCase& c : cases)
        help.add(kCstKindDisableItems, {c.condition}, CstMakeCondition("MediaType", "Plain", -1, 0), {});
    help.install();
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bTrayCstMatchConditionArgument(help.table.constraints[i], &block,
                                                 fixture.session(), 0),
                  cases[i].holds);
    }

    EXPECT_EQ(sText(TrayList1MGetJobTicketPPDDict(&block, "MediaType", fixture.session())), "Thick");
    EXPECT_EQ(sText(TrayList1MGetJobTicketPPDDict(&block, "PageSize", fixture.session())), "A4");
    // Copies exists but is a number, and this function gives texts only.
    EXPECT_EQ(sText(TrayList1MGetJobTicketPPDDict(&block, "Copies", fixture.session())), "(none)");
    // Without a block the answer is NULL even for QVMediaColor, which would come from the print
    // settings and not from the tray.
    EXPECT_EQ(TrayList1MGetJobTicketPPDDict(nullptr, "QVMediaColor", fixture.session()), nullptr);
    // A tray that is not there has no values; the other keys still come from the settings.
    block.selectedItem = 9;
    EXPECT_EQ(TrayList1MGetJobTicketPPDDict(&block, "QVInputSlot", fixture.session()), nullptr);
    EXPECT_EQ(sText(TrayList1MGetJobTicketPPDDict(&block, "QVMediaColor", fixture.session())),
              "Yellow");
}

// The help table comes from outside: blocks it does not have, NULL conditions and records,
// more conditions than a block holds, and the tokens the Tray engine does not know.
TEST(TrayCstMatch, HelpTableRecordsAreReadWithinTheirBounds)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict/>");
    _TrayPluginContextBlock& block = fixture.setupBlock(1);
    QVSession session = fixture.session();
    // Tray 1 is shown, so tray1 holds and tray2 does not. The records below mostly use the one
    // that holds, so that a false answer can come only from the damage done to them.
    const CstCondition tray1 = CstMakeCondition("QVInputSlot", "Tray1", 2, 1005);
    const CstCondition tray2 = CstMakeCondition("QVInputSlot", "Tray2", 3, 1005);
    const CstCondition target = CstMakeCondition("MediaType", "Plain", -1, 0);

    TestHelpTable help(session);
    // The references are used after later calls of add, so add must not move the records it has
    // already made.
    CstDefinition& holds = help.add(kCstKindDisableItems, {tray1}, target, {});
    CstDefinition& pastTheBlocks = help.add(kCstKindDisableItems, {tray1}, target, {});
    CstDefinition& negativeBlock = help.add(kCstKindDisableItems, {tray1}, target, {});
    // 1019 means nothing to the Tray engine; a pop without a push gives false.
    CstDefinition& notIgnored = help.add(kCstKindDisableItems, {tray1}, target, {}, {0, 1019, 1021});
    CstDefinition& emptyPop = help.add(kCstKindDisableItems, {tray1}, target, {}, {0, 1018, 1003});
    // Tokens are in postfix order: 0 and 1 pick conditions, 1004 joins them with or. Here that is
    // false or true, which is true.
    CstDefinition& orOfTwo = help.add(kCstKindDisableItems, {tray2, tray1}, target, {}, {0, 1, 1004});
    // 500 is neither one of the record's conditions nor a known operator.
    CstDefinition& badToken = help.add(kCstKindDisableItems, {tray1}, target, {}, {0, 500});
    CstDefinition& nullCondition = help.add(kCstKindDisableItems, {tray1, tray1}, target, {});
    help.install();
    // The table's block count is itself the first number past its blocks. It is taken after
    // install(), when the records are complete.
    pastTheBlocks.conditionBlock = help.table.blockCount;
    negativeBlock.conditionBlock = -1;
    // The cast is needed because the table gives its blocks as const. The first condition still
    // holds, so the false result is due to the NULL in second place.
    const_cast<CstConditionBlock&>(help.table.conditionBlocks[nullCondition.conditionBlock])
        .conditions[1] = nullptr;

    struct
    {
        const char* name;
        const CstDefinition* record;
        bool holds;
    } const cases[] = {
        {"a holding record", &holds, true},
        {"a block past the table's blocks", &pastTheBlocks, false},
        {"a negative block", &negativeBlock, false},
        {"1019 is ignored", &notIgnored, true},
        {"a pop without a push is false", &emptyPop, false},
        {"0 or 1", &orOfTwo, true},
        {"token 500", &badToken, false},
        {"a NULL condition", &nullCondition, false},
        {"no record", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bTrayCstMatchConditionArgument(c.record, &block, session, 0), c.holds);
    }

    // A count past a block's 100 conditions reads the 100 the block has.
    TestHelpTable full(session);
    CstDefinition& many = full.add(kCstKindDisableItems, {tray1}, target, {});
    full.install();
    // The table has a single record, so block 0 is its block.
    CstConditionBlock& all = const_cast<CstConditionBlock&>(full.table.conditionBlocks[0]);
    // Points the 100 places at the one condition that holds. The reference to the pointer is
    // needed to change the array itself.
    for (const CstCondition*& condition : all.conditions)
        condition = all.conditions[0];
    // 127 would run 27 places past the array. The answer is true because the 100 real conditions
    // hold and nothing beyond them is looked at.
    many.conditionCount = 127;
    EXPECT_TRUE(bTrayCstMatchConditionArgument(&many, &block, session, 0));
    many.conditionCount = -5; // no conditions: nothing holds
    EXPECT_FALSE(bTrayCstMatchConditionArgument(&many, &block, session, 0));
}

// A session without a help table is a normal state: matching gives false and the updates of both
// the tray and the list return 0, also when there are no items or no block.
TEST(TrayCstMatch, WithoutAHelpTableNothingHolds)
{
    TraySessionFixture fixture;
    fixture.writeTraySection("<key>MIB</key><dict/>");
    _TrayPluginContextBlock& block = fixture.setupBlock(1);
    // The braces set the other fields to zero, so the record itself names block 0 and holds no
    // stray pointers.
    CstDefinition record{};
    record.kind = kCstKindDisableItems;
    EXPECT_EQ(PDECoreGetCSTHelpTablePtrArgument(fixture.session(), 0), nullptr);
    EXPECT_FALSE(bTrayCstMatchConditionArgument(&record, &block, fixture.session(), 0));
    EXPECT_EQ(oTrayCstUpdateUIConstraintsArgument(nullptr, nullptr, 0, fixture.session(), &block,
                                                  nullptr, 0),
              0);
    EXPECT_EQ(oTrayListCstUpdateUIConstraintsArgument(nullptr, nullptr, 0, fixture.session(),
                                                      &block, 2, 1),
              0);
    EXPECT_EQ(oTrayListCstUpdateUIConstraintsArgument(nullptr, nullptr, 0, fixture.session(),
                                                      nullptr, 2, 0),
              0);
}

TEST(TrayCstTables, PanesAndDialogsWithoutConstraintsEndAtOnce)
{
    // The end record stands first, so a walk through one of these tables stops before it evaluates
    // anything.
    for (const CstDefinition* table : {cstDefinitionTrayMain1M, cstDefinitionTrayMain1P,
                                       cstDefinitionTrayList1M, cstDefinitionTrayList2M,
                                       cstDefinitionPaperType2M}) {
        EXPECT_TRUE(bCstIsEnd(table[0]));
    }
    // These two tables have one place before the end record, so the end is looked for at index 1.
    EXPECT_TRUE(bCstIsEnd(cstDefinitionTrayMain2M[1]));
    EXPECT_TRUE(bCstIsEnd(cstDefinitionCarbonCopy1M[1]));
}

namespace {

// cupstestppd's verdict on a PPD file (its exit status; -1 when it cannot be run). The filter
// is not installed here, so its absence is not counted.
int iCupsTestPPD(const std::string& path, std::string* output)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error go into the same pipe, so messages from both end up in
    // one text.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // posix_spawnp wants pointers to non-const char, hence the casts, and a NULL to end the list.
    // path must outlive the call, as its own characters are used.
    std::vector<char*> argv = {const_cast<char*>("cupstestppd"), const_cast<char*>("-I"),
                               const_cast<char*>("filters"), const_cast<char*>(path.c_str()),
                               nullptr};
    pid_t pid = -1;
    // Looks the tool up in PATH and returns an error number directly; 0 means that the child was
    // started.
    int spawned = posix_spawnp(&pid, "cupstestppd", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to close its write end before reading. While it is open the pipe has a
    // writer, and the loop below would wait for an end that does not come.
    close(pipeFds[1]);
    char buffer[4096];
    // Reads to the end before waiting for the child. In the other order a child with more output
    // than the pipe holds would block on writing while the parent waits for it to exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output->append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // The spawn result is tested first, because pid is not valid after a failed start and waitpid
    // with -1 would wait for some other child. A child ended by a signal has no exit status and
    // also gives -1.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(ShippedTrayData, PPDPassesCupstestppd)
{
    std::string output;
    EXPECT_EQ(iCupsTestPPD(sSourcePath("Resources/V4620/V4620.ppd"), &output), 0) << output;
}

// The bundled PPD's constraints among paper size, tray and paper type hold in both directions,
// as the print-time check and the hints ask them.
TEST(ShippedTrayData, ConstraintsLinkSizeTrayAndPaperTypeBothWays)
{
    // The session is built on the shipped PPD, and setup() is not called: the constraints are
    // asked for through the session alone.
    TraySessionFixture fixture(sSourcePath("Resources/V4620/V4620.ppd"));
    // condition is the choice already made and target the one asked about. Pairs such as Tray1
    // with Envelope and Tray1 with A3 are listed both ways round, since a PPD rule written in one
    // direction would answer only one of them. The pairs expected to be free guard against a query
    // that limits everything.
    struct
    {
        const char* name;
        QVCstKeyValue condition;
        QVCstKeyValue target;
        bool limited;
    } const cases[] = {
        {"no envelopes from tray 1", {CFSTR("QVInputSlot"), CFSTR("Tray1")},
         {CFSTR("MediaType"), CFSTR("Envelope")}, true},
        {"tray 1 not for envelopes", {CFSTR("MediaType"), CFSTR("Envelope")},
         {CFSTR("QVInputSlot"), CFSTR("Tray1")}, true},
        {"transparencies from tray 4 neither", {CFSTR("QVInputSlot"), CFSTR("Tray4")},
         {CFSTR("MediaType"), CFSTR("Transparency")}, true},
        {"envelopes from the bypass tray", {CFSTR("QVInputSlot"), CFSTR("Tray5")},
         {CFSTR("MediaType"), CFSTR("Envelope")}, false},
        {"thick paper from tray 1", {CFSTR("QVInputSlot"), CFSTR("Tray1")},
         {CFSTR("MediaType"), CFSTR("Thick1")}, false},
        {"no A3 in tray 1", {CFSTR("PageSize"), CFSTR("A3")},
         {CFSTR("QVInputSlot"), CFSTR("Tray1")}, true},
        {"tray 1 not for A3", {CFSTR("QVInputSlot"), CFSTR("Tray1")},
         {CFSTR("PageSize"), CFSTR("A3")}, true},
        {"no A5 transparencies", {CFSTR("PageSize"), CFSTR("A5")},
         {CFSTR("MediaType"), CFSTR("Transparency")}, true},
        {"A3 envelopes neither", {CFSTR("MediaType"), CFSTR("Envelope")},
         {CFSTR("PageSize"), CFSTR("A3")}, true},
        {"A4 anywhere", {CFSTR("PageSize"), CFSTR("A4")},
         {CFSTR("QVInputSlot"), CFSTR("Tray1")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Greying out an item and showing the warning icon must agree, so each pair is asked with
        // both kinds and has one expected answer.
        for (int kind : {kCstKindDisableItems, kCstKindWarningIcon})
            EXPECT_EQ(bMatchLimitedConditionArgument(fixture.session(), &c.condition, &c.target, 1,
                                                     1, 1, kind, 0),
                      c.limited);
    }
}
