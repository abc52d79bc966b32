// Template conversion from the customisation file's notation to the fill notation.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PDL_Control/PJLHeader.h"

namespace {

// One conversion: text is the template, expect the filled notation, and name goes to SCOPED_TRACE
// so that a failing row can be told from the others.
struct SwapCase
{
    const char* name;
    const char* text;
    const char* expect;
};

const SwapCase kSwapCases[] = {
    {"backslash-n becomes a line feed", "@PJL SET QTY=%1\\n", "@PJL SET QTY=%s\n"},
    {"placeholder at the very start", "%1 rest", "%s rest"},
    {"two digits are one placeholder", "A=%12B", "A=%sB"},
    {"a third digit stays text", "A=%123", "A=%s3"},
    {"the number is not used", "%2 %1", "%s %s"},
    {"%% keeps the digit after it", "%%1", "%%1"},
    {"three percent signs", "%%%1", "%%%1"},
    {"a lone percent sign and one at the end", "50% off %", "50% off %"},
    {"backslash before other text", "\\t\\%1", "\\t\\%s"},
    {"backslash at the end", "A\\", "A\\"},
    {"directives other than digits are copied", "%d%n%s", "%d%n%s"},
    {"empty template", "", ""},
};

TEST(PJLHeader, SwapArgumentConvertsTemplates)
{
    for (const SwapCase& c : kSwapCases) {
        SCOPED_TRACE(c.name);
        // The length leaves out the terminator, for which the buffer has one byte more. Its
        // filling of 0x7F instead of zeros keeps a forgotten terminator from passing unnoticed.
        const size_t length = std::strlen(c.text);
        // Exactly the room the contract asks for, so a conversion that grows is caught.
        std::vector<char> out(length + 1, '\x7F');
        vSwapArgument(c.text, out.data(), length);
        EXPECT_STREQ(out.data(), c.expect);
    }
}

TEST(PJLHeader, SwapArgumentReadsOnlyTheGivenLength)
{
    const char text[] = "%1%2";
    // Room for two characters and the terminator. With a length of 2 the conversion must stop
    // after %1, although the text goes on with %2.
    char out[3];
    vSwapArgument(text, out, 2);
    EXPECT_STREQ(out, "%s");
}

} // namespace
