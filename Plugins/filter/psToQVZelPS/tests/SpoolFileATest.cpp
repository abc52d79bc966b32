// What the line pass writes into spool file A for the spooled conversions: the upstream
// filter's N-up framing removed, the showpage redefinitions of bordered booklets dropped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "PDL_Control/SpoolFile.h"
#include "psToQVZelPS/FilterMain.h"
#include "psToQVZelPS/LinePass.h"
#include "psToQVZelPS/tests/FilterProcess.h"

namespace {

// Feeds short documents from memory to the line pass and compares spool file A with the expected
// text. The tests share one helper, sSpoolThroughPass, which resets the pass, creates the spool
// file, runs, closes it, reads it back and removes it. The spool file's name and handle are
// globals and its directory comes through the environment, so runs must follow one another and not
// overlap. The creator in this header matters: the same framing under another creator must come
// out unchanged.
const std::string kCgpdftops = "%!PS-Adobe-3.0\n%%Creator: cgpdftops\n";
const std::string kTwoUp = "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
                           "com.apple.print.PrintSettings.PMLayoutColumns..n.=2";
const std::string kBorderedOneUp = "com.apple.print.PrintSettings.PMBorder..b.=True "
                                   "com.apple.print.PrintSettings.PMBorderType..n.=1";
const std::string kCellOpen = "ep\nend\nuserdict /ESPsave get restore\n";

// Runs the pass over the document with spooling on and answers spool file A's contents.
std::string sSpoolThroughPass(const std::string& document, const std::string& optionText)
{
    filter_test::TempDir dir;
    // Has to come before the spool names are made, so that they can follow TMPDIR to this run's
    // own directory; it is unset again at the end so later tests do not inherit it.
    setenv("TMPDIR", dir.path().c_str(), 1);
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(optionText.c_str(), 0, &options);
    // fmemopen wants a writable buffer, and the stream reads from it until it is closed, so the
    // copy must live as long as the input.
    std::string copy = document;
    FILE* input = fmemopen(copy.data(), copy.size(), "rb");
    vResetLinePass();
    vCreateSpoolFileName();
    vCreateSpoolFile();
    EXPECT_GE(giSpoolHandle, 0);
    vRunLinePass(input, count, options, false, true);
    vCloseSpoolFile();
    std::ifstream spool(cpSpoolFileAwithPID, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. Binary mode above
    // leaves CR LF pairs as they are.
    std::string text((std::istreambuf_iterator<char>(spool)), std::istreambuf_iterator<char>());
    vRemoveSpoolFiles();
    std::fclose(input);
    cupsFreeOptions(count, options);
    unsetenv("TMPDIR");
    return text;
}

struct FramingCase
{
    const char* name;
    std::string options;
    std::string body;     // after the cgpdftops header
    // In the sheet wrapper case both pairs of ep and end stay, but the restore lines, the wrapper
    // and its ESPshowpage go, and the save that opens the next cell turns into the page comment,
    // with a literal n as its label.
    std::string expected; // after the cgpdftops header
};

// clang-format off
const FramingCase kFramingCases[] = {
    {"a framed cell gets a page comment in place of its save", kTwoUp,
     kCellOpen + "userdict/ESPsave save put\n0 0 translate\nbody\n",
     "ep\nend\n%%Page: n \nbody\n"},
    {"the sheet wrapper goes, and the next cell gets its comment again", kTwoUp,
     kCellOpen + "gsave\n0 0 translate 90 rotate\nESPwl\ngrestore\nESPshowpage\n" +
     kCellOpen + "userdict/ESPsave save put\n",
     "ep\nend\nep\nend\n%%Page: n \n"},
    {"a page comment of the document stands for the cell's", kTwoUp,
     kCellOpen + "%%Page: 1 1\nuserdict/ESPsave save put\n",
     "ep\nend\n%%Page: 1 1\n"},
    {"translations are dropped from a page comment to the next page setup", kTwoUp,
     "%%Page: 1 1\n1 2 translate\n0 0 1 1 ESPrc\n%%BeginPageSetup\n3 4 translate\n",
     "%%Page: 1 1\n%%BeginPageSetup\n3 4 translate\n"},
    {"lines ending in CR LF are no framing", kTwoUp,
     "ep\r\nend\r\nuserdict /ESPsave get restore\r\nuserdict/ESPsave save put\r\n",
     "ep\r\nend\r\nuserdict /ESPsave get restore\r\nuserdict/ESPsave save put\r\n"},
    {"the border of a bordered one-up sheet and its showpage go", kBorderedOneUp,
     "gsave\n0.24 setlinewidth 0 setgray newpath\n1 2 3 4 ESPrs\ngrestore\nESPshowpage\n",
     "gsave\ngrestore\n"},
    {"without a border the one-up showpage stays", "",
     "gsave\n0.24 setlinewidth 0 setgray newpath\ngrestore\nESPshowpage\n",
     "gsave\ngrestore\nESPshowpage\n"},
};
// clang-format on

TEST(UpstreamFraming, RemovedFromSpooledCgpdftopsJobs)
{
    for (const FramingCase& c : kFramingCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sSpoolThroughPass(kCgpdftops + c.body, c.options), kCgpdftops + c.expected);
    }
}

TEST(UpstreamFraming, OtherUpstreamFiltersKeepTheirFraming)
{
    const std::string body = kCellOpen + "userdict/ESPsave save put\n0 0 translate\n";
    for (const char* creator : {"%%Creator: pstops\n", "%%Creator: pdftops\n", ""}) {
        SCOPED_TRACE(creator);
        // The same framing the first table removes; with these creators or none, the output must
        // equal the input byte for byte.
        const std::string document = std::string("%!PS\n") + creator + body;
        EXPECT_EQ(sSpoolThroughPass(document, kTwoUp), document);
    }
}

TEST(SpoolFileA, BorderedBookletDropsShowpageRedefinitions)
{
    // The document names no creator, so the options alone decide that the two redefinitions go;
    // the other two lines stay.
    const std::string border = "QVDuplex=BookletL " + kBorderedOneUp;
    EXPECT_EQ(sSpoolThroughPass("userdict/ESPshowpage/showpage load put\n%%Pages: 1\n"
                                "userdict/showpage/ESPshowpage load put\nshowpage\n",
                                border),
              "%%Pages: 1\nshowpage\n");
}

} // namespace
