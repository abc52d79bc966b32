// The marker format: splitting, decimal reading and the client's argument builders.
#include <gtest/gtest.h>

#include <climits>

#include "XPC/XPCArguments.h"

namespace {

// Pins down the text format in which several values travel in one argument string. A value stands
// before its marker, and the splitter takes the markers in a fixed order, with what follows the
// last one found as the rest. The other tests cover the decimal reader, which clamps instead of
// failing, and the client's builders, compared with complete literal strings, so a change of
// marker or order shows up here.
const char* const kMagicMarkers[] = {":ARGipAddressStr:", ":ARGmacAddressStr:",
                                     ":ARGpasswordStr:"};

// For a case with ok false, values and rest are not compared and stay empty.
struct SplitCase
{
    const char* name;
    std::string argument;
    bool ok;
    // An empty string means the marker was there with nothing before it; nullopt means the marker
    // was missing.
    std::vector<std::optional<std::string>> values;
    std::string rest;
};

TEST(XPCSplitMarkedArgument, SplitsAtTheFirstOccurrenceOfEachMarkerInOrder)
{
    // Literals with a NUL inside need an explicit length, or the string would end at the NUL:
    // "a\0b" is 3 bytes and the marker 17, hence 20.
    const SplitCase kCases[] = {
        {"all three", "10.0.0.1:ARGipAddressStr:00:11:22:33:44:55:ARGmacAddressStr:pw"
                      ":ARGpasswordStr:",
         true, {"10.0.0.1", "00:11:22:33:44:55", "pw"}, ""},
        {"empty values", ":ARGipAddressStr::ARGmacAddressStr::ARGpasswordStr:", true,
         {"", "", ""}, ""},
        {"text after the last marker is the rest", "a:ARGipAddressStr:b:ARGmacAddressStr:c"
                                                   ":ARGpasswordStr:tail",
         true, {"a", "b", "c"}, "tail"},
        {"trailing markers missing: absent values", "a:ARGipAddressStr:bc", true,
         {"a", std::nullopt, std::nullopt}, "bc"},
        {"no marker at all", "plain", true, {std::nullopt, std::nullopt, std::nullopt}, "plain"},
        {"a later marker without the first is malformed", "b:ARGmacAddressStr:c:ARGpasswordStr:",
         false, {}, ""},
        {"a middle marker missing is malformed", "a:ARGipAddressStr:c:ARGpasswordStr:", false,
         {}, ""},
        {"a later marker before the first one is part of the first value",
         "b:ARGmacAddressStr:a:ARGipAddressStr:", true,
         {"b:ARGmacAddressStr:a", std::nullopt, std::nullopt}, ""},
        {"a value holding a later marker text ends there",
         "a:ARGipAddressStr:b:ARGpasswordStr:x:ARGmacAddressStr:c:ARGpasswordStr:", true,
         {"a", "b:ARGpasswordStr:x", "c"}, ""},
        {"embedded NUL bytes are kept", std::string("a\0b:ARGipAddressStr:", 20), true,
         {std::string("a\0b", 3), std::nullopt, std::nullopt}, ""},
    };
    for (const SplitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::optional<std::string>> values;
        std::string rest;
        // The ASSERT ends the whole test at the first wrong verdict, because the outputs would
        // then say nothing.
        ASSERT_EQ(bXPCSplitMarkedArgument(c.argument, kMagicMarkers, 3, &values, &rest), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(rest, c.rest);
    }
}

// Leading blanks and one sign are accepted and reading stops at the first other character, so
// "12abc" is 12. In "- 5" the blank after the sign leaves no digits, which gives 0.
TEST(XPCDecimalValue, ReadsFromTheStartLikeTheClientsIntegerReader)
{
    struct Case
    {
        const char* text;
        long long expect;
    };
    const Case kCases[] = {
        {"1500", 1500},       {"  -7", -7},          {"+3", 3},
        {"12abc", 12},        {"abc", 0},            {"", 0},
        {"- 5", 0},           {"2147483647", INT_MAX}, {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN}, {"-2147483648", INT_MIN},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(iXPCDecimalValue(c.text), c.expect);
    }
    // This value is beyond int but fits in 64 bits, so it comes back unchanged here, while the int
    // reader above clamps it to INT_MAX.
    EXPECT_EQ(llXPCDecimalValue("99999999999"), 99999999999LL);
    EXPECT_EQ(llXPCDecimalValue("99999999999999999999"), LLONG_MAX);
    EXPECT_EQ(llXPCDecimalValue("-9223372036854775808"), LLONG_MIN);
}

TEST(XPCArgumentBuilders, WriteEveryMarkerInOrderAndNULLForAbsentValues)
{
    // An absent value is written as the word NULL, so each marker still appears and the splitter
    // finds them in order.
    EXPECT_EQ(XPCMakeMagicPacketArgument(std::nullopt, "00:11:22:33:44:55", std::nullopt),
              "NULL:ARGipAddressStr:00:11:22:33:44:55:ARGmacAddressStr:NULL:ARGpasswordStr:");
    // The number follows the last marker, so it is the rest rather than a marked value.
    EXPECT_EQ(XPCMakeEchoArgument("127.0.0.1", 1500), "127.0.0.1:sIpAddr:END1500");
    EXPECT_EQ(XPCMakePlistArgument("file:///tmp/a.plist", "<plist/>"),
              "file:///tmp/a.plist:AddURL:END<plist/>");
    EXPECT_EQ(XPCMakeCancelFileArgument("/tmp/c"), "/tmp/c:CancelFileName:");

    XPCSnmpGetRequest request;
    request.valueType = 2;
    request.cancelFlag = 0;
    request.cancelFilePath = "/tmp/cancel";
    request.timeoutMicroseconds = 500000;
    request.retries = 2;
    request.commandLine = {"snmpget", "-v1", "-c", "public", "127.0.0.1:161", "1.3.6.1"};
    EXPECT_EQ(XPCMakeSnmpGetArgument(request),
              "6:argCount:2:iType:0:cancelFlag:/tmp/cancel:CancelFileName:500000:gSnmpTimeout:"
              "2:gSnmpRetries:0:rtnCharFlag:snmpget:arg:-v1:arg:-c:arg:public:arg:"
              "127.0.0.1:161:arg:1.3.6.1:arg:");
    // An absent flag differs from 0: it is written as NULL.
    request.cancelFlag.reset();
    EXPECT_NE(XPCMakeSnmpGetArgument(request).find("2:iType:NULL:cancelFlag:"),
              std::string::npos);
}

}  // namespace
