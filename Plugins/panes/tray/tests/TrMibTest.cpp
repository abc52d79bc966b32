// Reading trays and custom papers from a printer with fixed MIB values: the choices the values
// select, and the statuses of flagged trays, missing values and a printer that is not there.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TrUtil.h"
#include "TraySessionFixture.h"

namespace {

const char* const kDeviceSection =
    "<key>MIB</key><dict>"
    "<key>TrayIndex</key><dict><key>Tray1</key><integer>1</integer>"
    "<key>Tray2</key><integer>2</integer><key>Tray3</key><integer>3</integer></dict>"
    "<key>BaseOid</key><dict><key>InputSlot</key><string>1.9.1</string>"
    "<key>MediaType</key><string>1.9.2</string><key>MediaColor</key><string>1.9.3</string>"
    "<key>MediaHole</key><string>1.9.4</string><key>MediaWeight</key><string>1.9.5</string>"
    "<key>SecondSide</key><string>1.9.6</string></dict>"
    "<key>CMIndex</key><dict><key>Custom1</key><integer>1</integer>"
    "<key>Custom1_2nd</key><integer>2</integer><key>Custom2</key><integer>3</integer></dict>"
    "<key>CMBaseOid</key><dict><key>InputSlot</key><string>2.1</string>"
    "<key>MediaType</key><string>2.2</string><key>MediaColor</key><string>2.3</string>"
    "<key>MediaHole</key><string>2.4</string><key>MediaWeight</key><string>2.5</string>"
    "<key>SecondSide</key><string>2.6</string><key>MediaTypeName</key><string>2.7</string>"
    "</dict>"
    "<key>KeyTable</key><dict>"
    "<key>MediaType</key><dict>"
    "<key>Plain</key><dict><key>MediaType</key><integer>1</integer></dict>"
    "<key>Thick</key><dict><key>MediaType</key><integer>3</integer></dict>"
    "<key>Custom1</key><dict><key>MediaType</key><integer>5</integer></dict></dict>"
    "<key>MediaColor</key><dict>"
    "<key>White</key><dict><key>MediaColor</key><integer>1</integer></dict>"
    "<key>Yellow</key><dict><key>MediaColor</key><integer>2</integer></dict></dict>"
    "<key>MediaHole</key><dict>"
    "<key>False</key><dict><key>MediaHole</key><integer>0</integer></dict>"
    "<key>True</key><dict><key>MediaHole</key><integer>1</integer></dict></dict>"
    "<key>MediaWeight</key><dict>"
    "<key>Normal</key><dict><key>MediaWeight</key><integer>1</integer></dict>"
    "<key>Heavy</key><dict><key>MediaWeight</key><integer>2</integer></dict></dict>"
    "<key>SecondSide</key><dict>"
    "<key>False</key><dict><key>SecondSide</key><integer>0</integer></dict>"
    "<key>True</key><dict><key>SecondSide</key><integer>1</integer></dict></dict>"
    "</dict></dict>";

// The order fixes how the expected strings read: type, colour, hole, weight, second side.
const FourCharCode kPaper[] = {kTrPropertyMediaType, kTrPropertyMediaColor, kTrPropertyMediaHole,
                               kTrPropertyMediaWeight, kTrPropertySecondSide};

// The tray's five paper values, "|"-joined.
std::string sTrayPaper(TrContext* context, int64_t tray)
{
    std::string out;
    // A tray without a value still adds "(none)", so five parts come out and a position keeps its
    // meaning.
    for (FourCharCode code : kPaper)
        out += (out.empty() ? "" : "|") + sText(TrUtilGetTrayKey(context, tray, code));
    return out;
}

// One scripted reply. With a status other than 0 the read fails with that status and number is not
// used; with status 0 the read gives number.
struct Answer
{
    const char* oid;
    OSStatus status;
    int32_t number;
};

// An OID that is not listed gets no reply at all, which is how the case with an empty list leaves
// the printer with nothing readable.
void vAnswer(QVFakePrinter& printer, const std::vector<Answer>& answers)
{
    for (const Answer& a : answers) {
        if (a.status != 0)
            printer.setStatus(a.oid, a.status);
        else
            printer.setInteger(a.oid, a.number);
    }
}

// What a tray holds after setup(). Seen again after a call, it shows that the call changed
// nothing.
const char* const kDefaults = "Recycled|White|False|Normal|False";

} // namespace

TEST(TrUtilGetTrayMIBOptionArgument, DeviceValuesSelectTheTraysChoices)
{
    // cancelOn is the OID whose read brings the cancel, NULL for none. paper is compared after
    // failed calls too, so a half-applied result would show.
    struct Case
    {
        const char* name;
        int64_t tray;
        std::vector<Answer> answers;
        const char* cancelOn;
        OSStatus status;
        const char* paper;
    };
    // A full set for index 1: status 0, then 3 Thick, 2 Yellow, 1 True, 2 Heavy and 1 True. Each
    // choice differs from its default, so one that was not taken is seen.
    const std::vector<Answer> all = {{"1.9.1.1", 0, 0},  {"1.9.2.1", 0, 3}, {"1.9.3.1", 0, 2},
                                     {"1.9.4.1", 0, 1},  {"1.9.5.1", 0, 2}, {"1.9.6.1", 0, 1}};
    // Gives the full set with some replies exchanged: extra comes first, then the entries of all
    // whose OID is not in extra. An OID is thus set once and no later reply undoes the exchanged
    // one.
    auto with = [&](std::vector<Answer> extra) {
        std::vector<Answer> answers = extra;
        for (const Answer& a : all) {
            bool replaced = false;
            // One side becomes a std::string so that the text is compared; two const char* would
            // compare addresses.
            for (const Answer& e : extra)
                replaced = replaced || std::string(e.oid) == a.oid;
            if (!replaced)
                answers.push_back(a);
        }
        return answers;
    };
    // Bit 20 of the status value (1048576) refuses the tray, bits 19 and 21 do not. A status read
    // that fails with -30896 is passed over, while -9780 and -30870 end the call. When the hole
    // value fails, the type and colour already read are not applied either: choices are set
    // together after the reads or not at all. Negative numbers count as no value, so three of them
    // give the same -30889 as a silent printer. Trays outside 0 to 3 give -30882.
    const Case cases[] = {
        {"every value read", 1, all, nullptr, 0, "Thick|Yellow|True|Heavy|True"},
        {"status bit 20 flags the tray", 1, with({{"1.9.1.1", 0, 1 << 20}}), nullptr, -30887,
         kDefaults},
        {"other status bits do not", 1, with({{"1.9.1.1", 0, (1 << 19) | (1 << 21)}}), nullptr, 0,
         "Thick|Yellow|True|Heavy|True"},
        {"an unreadable status is ignored", 1, with({{"1.9.1.1", -30896, 0}}), nullptr, 0,
         "Thick|Yellow|True|Heavy|True"},
        {"the paper type alone", 2, {{"1.9.2.2", 0, 1}}, nullptr, 0,
         "Plain|White|False|Normal|False"},
        {"status read: not reachable", 1, with({{"1.9.1.1", -9780, 0}}), nullptr, -9780,
         kDefaults},
        {"status read: send error", 1, with({{"1.9.1.1", -30870, 0}}), nullptr, -30870, kDefaults},
        {"value read: not reachable, nothing changes", 1, with({{"1.9.4.1", -9780, 0}}), nullptr,
         -9780, kDefaults},
        {"value read: send error, nothing changes", 1, with({{"1.9.4.1", -30870, 0}}), nullptr,
         -30870, kDefaults},
        {"nothing readable", 3, {}, nullptr, -30889, kDefaults},
        {"only negative values", 3,
         {{"1.9.2.3", 0, -2}, {"1.9.3.3", 0, -1}, {"1.9.6.3", 0, -9}}, nullptr, -30889,
         kDefaults},
        {"cancel during the first read: later results are ignored", 1, all, "1.9.2.1", -30889,
         kDefaults},
        {"the automatic tray has no identifiers", 0, all, nullptr, -30889, kDefaults},
        {"a tray past the count", 4, all, nullptr, -30882, "(none)|(none)|(none)|(none)|(none)"},
        {"tray -1", -1, all, nullptr, -30882, "(none)|(none)|(none)|(none)|(none)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeTraySection(kDeviceSection);
        TrContext& c = fixture.setup();
        vAnswer(fixture.printer(), k.answers);
        if (k.cancelOn)
            fixture.printer().cancelDuring(k.cancelOn);
        std::atomic<int> cancel{0};
        EXPECT_EQ(TrUtilGetTrayMIBOptionArgument(&c, k.tray, fixture.session(), &cancel),
                  k.status);
        // Runs for each status: a failing call must leave the defaults, and a tray that does not
        // exist reads as five times "(none)".
        EXPECT_EQ(sTrayPaper(&c, k.tray), k.paper);
    }
}

// The exact list of OIDs proves two things: the reads go status, type, colour, and after -9780 on
// the third the hole, weight and second side are not asked for.
TEST(TrUtilGetTrayMIBOptionArgument, NotReachableStopsReadingAtOnce)
{
    TraySessionFixture fixture;
    fixture.writeTraySection(kDeviceSection);
    TrContext& c = fixture.setup();
    fixture.printer().setInteger("1.9.1.1", 0);
    fixture.printer().setInteger("1.9.2.1", 3);
    fixture.printer().setStatus("1.9.3.1", -9780);
    std::atomic<int> cancel{0};
    EXPECT_EQ(TrUtilGetTrayMIBOptionArgument(&c, 1, fixture.session(), &cancel), -9780);
    EXPECT_EQ(fixture.printer().oidsRead(), (std::vector<std::string>{"1.9.1.1", "1.9.2.1", "1.9.3.1"}));
}

TEST(TrUtilGetTrayMIBOptionArgument, LoopBackTakesTheDebugValuesWithoutReading)
{
    TraySessionFixture fixture;
    std::string section = kDeviceSection;
    // The text ends with the closing tag of the MIB dictionary. Inserting just before that tag
    // puts DEBUG inside MIB, next to KeyTable; appending it would leave it outside.
    section.insert(section.size() - std::string("</dict>").size(),
                   "<key>DEBUG</key><dict><key>DispEnable</key><true/>"
                   "<key>LoopBackEnable</key><true/><key>Values</key><dict>"
                   "<key>MediaType</key><integer>3</integer><key>MediaColor</key><integer>2"
                   "</integer><key>MediaHole</key><integer>1</integer></dict></dict>");
    fixture.writeTraySection(section.c_str());
    TrContext& c = fixture.setup();
    // Stops here if the debug part was not taken, since the checks below would then fail for
    // another reason.
    ASSERT_EQ(c.debug.bLoopBackEnable, 1);
    fixture.printer().setInteger("1.9.1.1", 1 << 20); // would flag the tray if it were read
    std::atomic<int> cancel{0};
    // Tray 0 has no identifiers and gives -30889 in normal reading; with the loop back it succeeds
    // like tray 1.
    for (int64_t tray : {0, 1}) {
        SCOPED_TRACE(tray);
        EXPECT_EQ(TrUtilGetTrayMIBOptionArgument(&c, tray, fixture.session(), &cancel), 0);
        // The debug values go through KeyTable as read ones do: 3 is Thick, 2 Yellow, 1 True.
        // Weight and second side are not among them and keep Normal and False.
        EXPECT_EQ(sTrayPaper(&c, tray), "Thick|Yellow|True|Normal|False");
    }
    EXPECT_TRUE(fixture.printer().oidsRead().empty());

    // The paper's name still comes from the printer.
    fixture.printer().setText("2.7.1", "Glossy 120");
    // Paper 3 is Custom1 with index 1, so its name is at 2.7.1. Its type is the debug value 3,
    // Thick, and 2.2.1 stays unread, as the list of OIDs below confirms.
    EXPECT_EQ(TrUtilGetCustomPaperMIBOptionArgument(&c, 3, fixture.session(), &cancel), 0);
    EXPECT_EQ(sText(c.customMediaList[3].optMediaTypeName.value), "Glossy 120");
    EXPECT_EQ(sText(c.customMediaList[3].optMediaType.value), "Thick");
    EXPECT_EQ(fixture.printer().oidsRead(), std::vector<std::string>{"2.7.1"});
}

// This call hands back the raw status number without judging it. The output is written on success
// only, and a disabled tray counts as success without being asked.
TEST(TrUtilGetTrayMIBStatusArgument, StatusOfEnabledTraysWithIdentifiers)
{
    TraySessionFixture fixture;
    fixture.writeTraySection(kDeviceSection);
    TrContext& c = fixture.setup();
    fixture.printer().setInteger("1.9.1.1", 77);
    fixture.printer().setStatus("1.9.1.2", -30887);
    std::atomic<int> cancel{0};
    // -1 is not a value the printer is set to give, so it shows whether the call wrote to the
    // output.
    int32_t status = -1;
    EXPECT_EQ(TrUtilGetTrayMIBStatusArgument(&c, 1, &status, fixture.session(), &cancel), 0);
    EXPECT_EQ(status, 77);
    // The output pointer may be NULL; the read still reports its status.
    EXPECT_EQ(TrUtilGetTrayMIBStatusArgument(&c, 1, nullptr, fixture.session(), &cancel), 0);
    status = -1;
    EXPECT_EQ(TrUtilGetTrayMIBStatusArgument(&c, 2, &status, fixture.session(), &cancel), -30887);
    EXPECT_EQ(status, -1);
    // The automatic tray exists but has no entry in TrayIndex: -50 here, where reading its paper
    // gives -30889. Tray 4 does not exist: -30882.
    EXPECT_EQ(TrUtilGetTrayMIBStatusArgument(&c, 0, &status, fixture.session(), &cancel), -50);
    EXPECT_EQ(TrUtilGetTrayMIBStatusArgument(&c, 4, &status, fixture.session(), &cancel), -30882);
    // Taken before the tray is disabled, so that an unchanged count proves the last call did not
    // reach the printer.
    size_t reads = fixture.printer().oidsRead().size();
    c.trayList[1].enable = 0;
    EXPECT_EQ(TrUtilGetTrayMIBStatusArgument(&c, 1, &status, fixture.session(), &cancel), 0);
    EXPECT_EQ(fixture.printer().oidsRead().size(), reads);
    // Still the -1 set before the tray 2 read, so none of the four calls since then wrote a
    // status.
    EXPECT_EQ(status, -1);
}

TEST(TrUtilGetCustomPaperMIBOptionArgument, PaperTypeAndNameOfCustomPapers)
{
    // Custom papers in the fixture PPD's order: Custom1 3, Custom1_2nd 4, Custom2 5, NoSetting 6.
    struct Case
    {
        const char* name;
        int64_t index;
        std::vector<Answer> answers;
        const char* deviceName; // the name the printer reports, NULL: none
        OSStatus status;
        const char* type;
        const char* nameValue;
    };
    // The same number means another choice on a second side: 5 is Custom1 for paper 3 but
    // Custom1_2nd for paper 4, and 1, which is Plain, ends as NoSetting there. Type and name are
    // read independently: a failed type still lets the name through, a failed name still lets the
    // type through, and the call returns the failure.
    const Case cases[] = {
        {"a first-side paper", 3, {{"2.2.1", 0, 5}}, "Glossy 120", 0, "Custom1", "Glossy 120"},
        {"its second side", 4, {{"2.2.2", 0, 5}}, "Glossy 120 back", 0, "Custom1_2nd",
         "Glossy 120 back"},
        {"a second side the PPD does not offer", 4, {{"2.2.2", 0, 1}}, "x", 0, "NoSetting", "x"},
        {"a paper reported as a standard type", 5, {{"2.2.3", 0, 3}}, nullptr, -30896, "Thick",
         "(none)"},
        {"no paper type value", 3, {{"2.2.1", 0, -1}}, "Glossy", -30889, "Recycled", "Glossy"},
        {"paper type not reachable", 3, {{"2.2.1", -9780, 0}}, "Glossy", -9780, "Recycled",
         "Glossy"},
        {"a paper without identifiers", 0, {}, nullptr, -30889, "Recycled", "(none)"},
        {"past the count", 7, {}, nullptr, -30882, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeTraySection(kDeviceSection);
        TrContext& c = fixture.setup();
        // The cases use fixed positions and take 7 as the first one past the end.
        ASSERT_EQ(c.customMediaCount, 7);
        vAnswer(fixture.printer(), k.answers);
        // Index 7 has no list entry, so neither its OID nor its option may be touched.
        if (k.deviceName && k.index < 7)
            fixture.printer().setText(c.customMediaList[k.index].optMediaTypeName.oid,
                                      k.deviceName);
        // Values a paper had before stay unless the printer selects new ones.
        if (k.index < 7)
            vTrOptionSetValue(&c.customMediaList[k.index].optMediaType, CFSTR("Recycled"));
        std::atomic<int> cancel{0};
        EXPECT_EQ(TrUtilGetCustomPaperMIBOptionArgument(&c, k.index, fixture.session(), &cancel),
                  k.status);
        // There is no paper to look at past the count; the empty strings of that case are not
        // compared.
        if (k.index >= 7)
            continue;
        EXPECT_EQ(sText(c.customMediaList[k.index].optMediaType.value), k.type);
        EXPECT_EQ(sText(c.customMediaList[k.index].optMediaTypeName.value), k.nameValue);
    }
}

TEST(TrUtilGetCustomPaperMIBOptionArgument, ANameThatCannotBeShownFailsAndTheOldNameStays)
{
    // deviceName is a std::string and not a const char* because one name holds a NUL, where a C
    // string would end.
    struct Case
    {
        const char* name;
        std::string deviceName;
    };
    // In the second name C3 opens a two-byte UTF-8 sequence and 28 cannot continue it; the space
    // after it also ends the hex escape before the digits. The third name is built in pieces to 6
    // + 1 + 3 = 10 bytes.
    const Case cases[] = {
        {"300 bytes do not fit the 256-byte buffer", std::string(300, 'N')},
        {"not UTF-8", "Glossy \xC3\x28 120"},
        {"a NUL inside", std::string("Glossy") + '\0' + "120"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TraySessionFixture fixture;
        fixture.writeTraySection(kDeviceSection);
        TrContext& c = fixture.setup();
        CmListItem& paper = c.customMediaList[3];
        vTrOptionSetValue(&paper.optMediaTypeName, CFSTR("Glossy 120"));
        fixture.printer().setText(paper.optMediaTypeName.oid, k.deviceName);
        fixture.printer().setInteger("2.2.1", 5);
        std::atomic<int> cancel{0};
        // The failed name decides the status although the type was read without error.
        EXPECT_EQ(TrUtilGetCustomPaperMIBOptionArgument(&c, 3, fixture.session(), &cancel), -50);
        EXPECT_EQ(sText(paper.optMediaTypeName.value), "Glossy 120");
        // The paper type is read all the same.
        EXPECT_EQ(sText(paper.optMediaType.value), "Custom1");
    }
}

TEST(TrUtilGetTrayMIBOptionArgument, ReadsOnTheQueryWorkerThread)
{
    TraySessionFixture fixture;
    fixture.writeTraySection(kDeviceSection);
    TrContext& c = fixture.setup();
    fixture.printer().setInteger("1.9.1.1", 0);
    fixture.printer().setInteger("1.9.2.1", 3);
    fixture.printer().setText("2.7.1", "Glossy 120");
    fixture.printer().setInteger("2.2.1", 5);
    std::atomic<int> cancel{0};
    // Both start at a value that the checks reject, so a call that did not run cannot pass as
    // success.
    OSStatus trayStatus = 1;
    OSStatus paperStatus = 1;
    std::thread worker([&] {
        trayStatus = TrUtilGetTrayMIBOptionArgument(&c, 1, fixture.session(), &cancel);
        paperStatus = TrUtilGetCustomPaperMIBOptionArgument(&c, 3, fixture.session(), &cancel);
        // Stored after both calls, so they run with the flag at 0.
        cancel.store(2);
    });
    // The statuses and the context are written on the worker without a lock; the join is what
    // makes it correct to read them here.
    worker.join();
    EXPECT_EQ(trayStatus, 0);
    EXPECT_EQ(paperStatus, 0);
    EXPECT_EQ(sText(TrUtilGetTrayKey(&c, 1, kTrPropertyMediaType)), "Thick");
    EXPECT_EQ(sText(c.customMediaList[3].optMediaTypeName.value), "Glossy 120");
    EXPECT_EQ(sText(c.customMediaList[3].optMediaType.value), "Custom1");
}
