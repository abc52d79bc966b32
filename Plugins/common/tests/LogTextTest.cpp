/*
 * Runs a table of outside strings through sQVLogSafeText and compares each result with the exact
 * text expected in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/LogText.h"

TEST(LogText, OutsideTextCannotForgeALine)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expect;
    };
    // C3 and A9 lie above 0x7F and are not taken for control characters.
    const Case cases[] = {
        {"plain text is kept", "Tray1 Plain", "Tray1 Plain"},
        {"a line feed cannot start a new line", "Tray1\nERROR: forged", "Tray1\\x0AERROR: forged"},
        {"escape and delete are written as codes", "\x1B[2J\x7F", "\\x1B[2J\\x7F"},
        {"UTF-8 passes unchanged", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"long text is cut at 200 bytes", std::string(300, 'a'), std::string(200, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sQVLogSafeText(c.text), c.expect);
    }
}
