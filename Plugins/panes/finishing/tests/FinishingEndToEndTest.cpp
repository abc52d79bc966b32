// Scripted Finishing sessions on the bundled PPD, printed: their print settings become CUPS
// options, and the built filter with the shipped customisation file lays out and heads the
// job they ask for, as ghostscript behind the probe shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FinishingHarnessFixture.h"
#include "common/CFUtility.h"
#include "psToQVZelPS/tests/GhostscriptProbe.h"

namespace {

// What the user sets on the 1M pane; empty texts and false flags leave the default.
struct Session
{
    const char* printType = "";
    const char* binding = "";
    const char* poster = "";
    bool cutLines = false;
    bool rotate = false;
    bool staple = false;
    const char* stapleChoice = "";
    bool printedFrontCover = false; // set by the Cover pane
};

std::string sPrintedOptions(const FinishingHarnessFolder& folder, const Session& s)
{
    // A failed action is one of the harness's failures, reported below.
    QVHarness harness(folder.fixture("1M"));
    EXPECT_TRUE(harness.load("Finishing"));
    EXPECT_TRUE(harness.show());
    if (*s.printType)
        harness.choose(1006, s.printType);
    if (*s.binding)
        harness.choose(1008, s.binding);
    if (*s.poster)
        harness.choose(1003, s.poster);
    if (s.cutLines)
        harness.click(1004);
    if (s.rotate)
        harness.click(1010);
    if (s.staple) {
        harness.click(1202);
        harness.choose(1203, s.stapleChoice);
    }
    if (s.printedFrontCover) {
        harness.setPrintSetting("FrontCoverPage", "True");
        harness.setPrintSetting("FrontCoverOption", "PrintedSingle");
    }
    EXPECT_TRUE(harness.print());
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
    return harness.exportOptions();
}

filter_test::FilterResult stRunFilter(const FinishingHarnessFolder& folder,
                                      const std::string& options, const std::string& document)
{
    return filter_test::stRunFilter(
        {"42", "tester", "report", "1", options},
        {{"PPD", sFinishingSourcePath("Resources/V4620/V4620.ppd")},
         {"TMPDIR", folder.path()},
         {"QV_PRINTERS_ROOT", folder.path() + "/Printers"},
         {"QV_APPSUPPORT_ROOT", folder.path()}},
        document);
}

size_t iCount(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// One page of a 2 by 2 grid of labels as the upstream PDF filter writes it: its page setup
// opens the filter's dictionary, after which the filter turns the page.
std::string sGridPageFromPDF()
{
    std::string document = gs_probe::sTiledDocument(1, 2);
    auto insertAfter = [&document](const std::string& at, const std::string& text) {
        document.insert(document.find(at) + at.size(), text);
    };
    const std::string creator = "pictwpstops";
    document.replace(document.find(creator), creator.size(), "cgpdftops");
    insertAfter("%%BeginProlog\n", "/cg_md 1 dict def\n");
    insertAfter("%%Page: 1 1\n", "%%BeginPageSetup\ncg_md begin\n%%EndPageSetup\n");
    document.insert(document.find("showpage"), "end\n");
    return document;
}

struct LayoutCase
{
    const char* name;
    Session session;
    std::string document;
    int columns; // the transcript's grid, 0: none
    int rows;
    const char* expected;
};

} // namespace

TEST(FinishingEndToEnd, SessionsLayOutTheJobTheyAskFor)
{
    Session bookletLeft;
    bookletLeft.printType = "BookletL";
    Session bookletRight;
    bookletRight.printType = "BookletR";
    Session poster;
    poster.poster = "2x2";
    Session posterWithCutLines = poster;
    posterWithCutLines.cutLines = true;
    Session turned;
    turned.rotate = true;
    auto covered = [](const char* printType, const char* binding) {
        Session s;
        s.printType = printType;
        s.binding = binding;
        s.printedFrontCover = true;
        return s;
    };
    const LayoutCase cases[] = {
        {"booklet, left binding", bookletLeft, gs_probe::sLabelledDocument(4), 1, 2,
         "[P4@1,2 P1@1,1] [P2@1,2 P3@1,1]"},
        {"booklet, right binding", bookletRight, gs_probe::sLabelledDocument(6), 1, 2,
         "[P5@1,2 P4@1,1] [P3@1,2 P6@1,1] [P2@1,1] [P1@1,2]"},
        {"2x2 poster", poster, gs_probe::sTiledDocument(1, 2), 0, 0, "[A11] [A12] [A21] [A22]"},
        {"2x2 poster with cut lines", posterWithCutLines, gs_probe::sTiledDocument(1, 2), 0, 0,
         "[A11] [A12] [A21] [A22]"},
        {"turned by 180 degrees", turned, sGridPageFromPDF(), 2, 2,
         "[A22@1,2 A21@2,2 A12@1,1 A11@2,1]"},
        {"cover, then two-sided long-edge body", covered("Double", "LongEdge"),
         gs_probe::sLabelledDocument(3), 0, 0,
         "auto media=plain duplex=false tumble=false [P1] auto duplex=true tumble=false [P2] [P3]"},
        {"cover, then two-sided short-edge body", covered("Double", "ShortEdge"),
         gs_probe::sLabelledDocument(3), 0, 0,
         "auto media=plain duplex=false tumble=false [P1] auto duplex=true tumble=true [P2] [P3]"},
        {"cover, then one-sided body", covered("Single", "ShortEdge"),
         gs_probe::sLabelledDocument(3), 0, 0,
         "auto media=plain duplex=false tumble=false [P1] auto duplex=false tumble=false [P2] [P3]"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        FinishingHarnessFolder folder;
        const std::string options = sPrintedOptions(folder, c.session);
        const filter_test::FilterResult run = stRunFilter(folder, options, c.document);
        ASSERT_EQ(run.status, 0) << run.err;
        filter_test::TempDir dir;
        const gs_probe::ProbeResult render = gs_probe::stRender(dir, run.out);
        EXPECT_TRUE(render.rendered);
        EXPECT_EQ(gs_probe::sTranscript(render, c.columns, c.rows), c.expected) << options;
        // The cut lines are a dashed frame on every tile sheet.
        EXPECT_EQ(iCount(run.out, "[2.5 2.5] 0 setdash"), c.session.cutLines ? 4u : 0u);
    }
}

TEST(FinishingEndToEnd, HeaderCarriesTheFinishingSettingsInSerialOrder)
{
    FinishingHarnessFolder folder;
    Session session;
    session.staple = true;
    session.stapleChoice = "2Staples";
    const std::string options = sPrintedOptions(folder, session);
    const filter_test::FilterResult run =
        stRunFilter(folder, options, gs_probe::sLabelledDocument(1));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = {
        "@PJL SET QVIMAGESHIFT = OFF\n",
        "@PJL SET QVCHAPTER = OFF\n",
        "@PJL SET QVDIVIDEOUTPUT = OFF\n",
        "@PJL SET QVEDGEMATCHING = Off\n",
        "@PJL SET QVSTAPLE = ON\n@PJL SET QVSTAPLEMODE = 2Staples\n",
        "@PJL SET QVPUNCH = OFF\n",
        "@PJL SET QVCENTERERASE = OFF\n",
        "@PJL SET QVADHESIVEBINDING = OFF\n",
        "@PJL SET QVTRIM = OFF\n",
        "@PJL SET QVFOLD = Off\n",
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const size_t found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << run.out.substr(0, 2000);
        at = found + line.size();
    }
    // 1M has no fold page choice: nothing of it reaches the printer.
    EXPECT_EQ(run.out.find("QVFOLDPAGE"), std::string::npos);
    EXPECT_LT(at, run.out.find("%!PS"));
}

// Short-edge binding, the front shifted 3 mm up with the back following, and a chapter list of
// 130 characters: the header carries the back shift mirrored and the list in clear, also when
// the job lost "PageNumber" and the filter joins the list's pieces.
TEST(FinishingEndToEnd, HeaderCarriesTheShiftsAndTheChapterList)
{
    std::string list;
    for (int page = 1001; list.size() < 129; page += 2)
        list += (list.empty() ? "" : ",") + std::to_string(page);
    ASSERT_EQ(list.size(), 129u);
    list += "0"; // the last page 10xx0: 130 characters, still ascending and apart
    FinishingHarnessFolder folder;
    QVHarness harness(folder.fixture("1M", "", "3M"));
    ASSERT_TRUE(harness.load("Finishing"));
    ASSERT_TRUE(harness.show());
    ASSERT_TRUE(harness.choose(1008, "ShortEdge"));
    harness.onModal("ImageShift", [](QVHarnessModal& dialog) {
        dialog.choose(25102, "Up");
        dialog.type(25103, "3");
        dialog.click(25201);
    });
    harness.onModal("Chapter", [&](QVHarnessModal& dialog) {
        dialog.type(6002, list);
        dialog.click(6201);
    });
    ASSERT_TRUE(harness.click(1011));
    ASSERT_TRUE(harness.click(1012));
    ASSERT_TRUE(harness.print());
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
    ASSERT_TRUE(harness.hasPrintSetting("PageNumber_1"));

    const std::vector<std::string> lines = {
        "@PJL SET QVIMAGESHIFT = ON\n@PJL SET QVFRONTSHIFTUD = -30\n",
        "@PJL SET QVBACKSHIFTUD = 30\n",
        "@PJL SET QVCHAPTER = ON\n@PJL SET QVCHAPTERPAGES = \"" + list + "\"\n",
    };
    const std::string whole = harness.exportOptions();
    QVDictionaryRemoveValue(harness.printSettings(), CFSTR("PageNumber"));
    const std::string pieces = harness.exportOptions();
    ASSERT_NE(whole.find("PageNumber="), std::string::npos);
    ASSERT_EQ(pieces.find("PageNumber="), std::string::npos);
    for (const auto& options : {std::make_pair("whole list", whole),
                                std::make_pair("pieces joined", pieces)}) {
        SCOPED_TRACE(options.first);
        const filter_test::FilterResult run =
            stRunFilter(folder, options.second, gs_probe::sLabelledDocument(1));
        ASSERT_EQ(run.status, 0) << run.err;
        size_t at = 0;
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            const size_t found = run.out.find(line, at);
            ASSERT_NE(found, std::string::npos) << run.out.substr(0, 2000);
            at = found + line.size();
        }
        EXPECT_LT(at, run.out.find("%!PS"));
    }
}
