/*
 * Checks strings at their borders: conversion to and from byte encodings, comparison, formatting,
 * normalization, searching and editing. str() makes an owned string from UTF-8 and utf8() turns a
 * result back, so expectations can be written as plain literals. Lengths and positions count
 * UTF-16 units, while buffer sizes count bytes of the chosen encoding, and several cases rest on
 * that difference. The formatting test changes the process's number locale for its duration; the
 * others depend on no shared setting.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "ScopedLocale.h"

namespace {

// Null when the text is not valid UTF-8.
CFOwned<CFStringRef> str(const char* text)
{
    return CFOwned<CFStringRef>(CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8));
}

// Text that does not fit in 1023 bytes and a NUL gives "<fail>", which then shows up in the failed
// comparison.
std::string utf8(CFStringRef s)
{
    char buffer[1024];
    return CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "<fail>";
}

}  // namespace

TEST(CFString, GetCStringFailsInsteadOfTruncating)
{
    struct Case {
        const char* name;
        const char* text;
        CFIndex size;
        CFStringEncoding encoding;
        bool converts;
    };
    // The size must cover the encoded bytes and the NUL. "Tray1" needs 5 + 1 = 6. The three-letter
    // word with two accents needs 2 + 1 + 2 + 1 = 6 in UTF-8, so 5 fails. A single e-acute needs 2
    // bytes in Latin-1 with its NUL. In ASCII it fails despite 16 bytes of room, because it has no
    // code there. An empty string still needs one byte, so size 0 fails.
    const Case cases[] = {
        {"fits exactly with its NUL", "Tray1", 6, kCFStringEncodingUTF8, true},
        {"one byte short", "Tray1", 5, kCFStringEncodingUTF8, false},
        {"multi-byte text counts bytes, not characters", "\xC3\xA9t\xC3\xA9", 5,
         kCFStringEncodingUTF8, false},
        {"multi-byte text that fits", "\xC3\xA9t\xC3\xA9", 6, kCFStringEncodingUTF8, true},
        {"non-ASCII text in ASCII", "\xC3\xA9", 16, kCFStringEncodingASCII, false},
        {"Latin-1 holds e-acute in one byte", "\xC3\xA9", 2, kCFStringEncodingISOLatin1, true},
        {"Shift_JIS holds kana in two bytes", "\xE3\x81\x82", 3, kCFStringEncodingShiftJIS, true},
        {"zero-size buffer", "", 0, kCFStringEncodingUTF8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFStringRef> s = str(c.text);
        ASSERT_TRUE(s);
        char buffer[32];
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(static_cast<bool>(CFStringGetCString(s.get(), buffer, c.size, c.encoding)),
                  c.converts);
    }
}

TEST(CFString, RejectsMalformedUTF8)
{
    // In order: a lead byte with nothing after it, a slash in an overlong form, a surrogate half,
    // a five-byte sequence, and a byte that UTF-8 never uses.
    const char* bad[] = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "a\xFFz"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8), nullptr);
    }
    CFOwned<CFStringRef> astral = str("\xF0\x9F\x98\x80");
    EXPECT_EQ(CFStringGetLength(astral.get()), 2);  // one surrogate pair
}

TEST(CFString, CompareWithAndWithoutCaseFolding)
{
    struct Case {
        const char* a;
        const char* b;
        CFStringCompareFlags options;
        CFComparisonResult expect;
    };
    // Without options the character codes decide: T comes before t, and in "Tray10" the 1 comes
    // before 9. The numeric option compares 10 with 9 and turns that result round. With case
    // ignored, "TRAY" is the start of "tray1", and the shorter string comes first.
    const Case cases[] = {
        {"Tray1", "tray1", 0, kCFCompareLessThan},
        {"Tray1", "tray1", kCFCompareCaseInsensitive, kCFCompareEqualTo},
        {"TRAY", "tray1", kCFCompareCaseInsensitive, kCFCompareLessThan},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", kCFCompareCaseInsensitive, kCFCompareEqualTo},
        {"Tray10", "Tray9", 0, kCFCompareLessThan},
        {"Tray10", "Tray9", kCFCompareNumerically, kCFCompareGreaterThan},
        {"", "a", 0, kCFCompareLessThan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // The temporary strings live until the end of the whole expression, so the pointers from
        // get() stay valid during the comparison.
        EXPECT_EQ(CFStringCompare(str(c.a).get(), str(c.b).get(), c.options), c.expect);
    }
}

// The process writes a decimal comma while this runs: numbers made for files, job streams
// and the printer keep the point.
TEST(CFString, FormatWithObjectsAndNumbersInCLocale)
{
    ScopedLocale comma(LC_NUMERIC, "de_DE.UTF-8");
    ASSERT_TRUE(comma) << "de_DE.UTF-8 is not installed: run scripts/setup";
    char probe[16];
    // Proves that the comma is in force. Without it the checks below would pass even if the code
    // followed the process's locale.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    ASSERT_STREQ(probe, "1,50") << "the C library does not write the locale's comma";

    int seven = 7;
    CFOwned<CFNumberRef> n(CFNumberCreate(nullptr, kCFNumberIntType, &seven));
    double quarter = 0.25;
    CFOwned<CFNumberRef> real(CFNumberCreate(nullptr, kCFNumberDoubleType, &quarter));
    // Widths count for objects as well as numbers: %5.2f pads 1.50 to five places with a space in
    // front, and %-4@ pads "ab" to four with two spaces behind.
    CFOwned<CFStringRef> s(CFStringCreateWithFormat(
        nullptr, nullptr, CFSTR("%@/%@/%d|%5.2f|%s|%@|%%|%-4@|%@|%e"), CFSTR("V4620"), n.get(),
        -3, 1.5, "raw", kCFBooleanTrue, CFSTR("ab"), real.get(), 1250.0));
    EXPECT_EQ(utf8(s.get()), "V4620/7/-3| 1.50|raw|true|%|ab  |0.25|1.250000e+03");
    CFOwned<CFStringRef> description(CFCopyDescription(real.get()));
    EXPECT_EQ(utf8(description.get()), "0.25");
    // Reading must ignore the locale too: with a decimal comma, the number would end at the point
    // and give 2.
    EXPECT_EQ(CFStringGetDoubleValue(str("2.5").get()), 2.5);
    CFOwned<CFStringRef> nullObject(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("[%@]"),
                                                             static_cast<CFTypeRef>(nullptr)));
    EXPECT_EQ(utf8(nullObject.get()), "[(null)]");
}

TEST(CFString, NormalizesToNFC)
{
    // An e followed by a combining acute accent, two units, which form C joins into the single
    // character e-acute.
    CFOwned<CFMutableStringRef> s(CFStringCreateMutableCopy(nullptr, 0, str("e\xCC\x81").get()));
    CFStringNormalize(s.get(), kCFStringNormalizationFormC);
    EXPECT_EQ(utf8(s.get()), "\xC3\xA9");
    EXPECT_EQ(CFStringGetLength(s.get()), 1);
}

TEST(CFString, SearchSplitAndEdit)
{
    CFOwned<CFStringRef> s = str("PageNumber_1,PageNumber_2");
    CFRange r = CFStringFind(s.get(), CFSTR("number"), kCFCompareCaseInsensitive);
    // "Page" takes positions 0 to 3, so "Number" starts at 4. The first item has 12 characters and
    // the comma stands at 12, so the last "Page" is at 13.
    EXPECT_EQ(r.location, 4);
    EXPECT_EQ(CFStringFind(s.get(), CFSTR("number"), 0).location, kCFNotFound);
    EXPECT_EQ(CFStringFind(s.get(), CFSTR("Page"), kCFCompareBackwards).location, 13);
    EXPECT_TRUE(CFStringHasPrefix(s.get(), CFSTR("Page")));
    EXPECT_TRUE(CFStringHasSuffix(s.get(), CFSTR("_2")));
    EXPECT_FALSE(CFStringHasSuffix(s.get(), CFSTR("_1")));

    CFOwned<CFArrayRef> parts(CFStringCreateArrayBySeparatingStrings(nullptr, s.get(), CFSTR(",")));
    ASSERT_EQ(CFArrayGetCount(parts.get()), 2);
    EXPECT_EQ(utf8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(parts.get(), 1))),
              "PageNumber_2");
    CFOwned<CFStringRef> joined(CFStringCreateByCombiningStrings(nullptr, parts.get(), CFSTR("+")));
    EXPECT_EQ(utf8(joined.get()), "PageNumber_1+PageNumber_2");

    CFOwned<CFMutableStringRef> m(CFStringCreateMutableCopy(nullptr, 0, s.get()));
    EXPECT_EQ(CFStringFindAndReplace(m.get(), CFSTR("PageNumber_"), CFSTR("P"),
                                     CFRangeMake(0, CFStringGetLength(m.get())), 0),
              2);
    EXPECT_EQ(utf8(m.get()), "P1,P2");
    // The string is both source and target. It must be doubled exactly once, although it grows
    // while it is being appended.
    CFStringAppend(m.get(), m.get());
    EXPECT_EQ(utf8(m.get()), "P1,P2P1,P2");
    CFStringTrimWhitespace(m.get());
    // Leading spaces are skipped and reading stops at the first character that is no digit.
    EXPECT_EQ(CFStringGetIntValue(CFSTR("  -42x")), -42);
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR("2.5")), 2.5);
}

TEST(CFString, ConstantStringsAreShared)
{
    // The same literal gives the same object, so constants can be compared as pointers. A balanced
    // retain and release must leave it usable.
    EXPECT_EQ(CFSTR("QVDuplex"), CFSTR("QVDuplex"));
    CFRelease(CFRetain(CFSTR("QVDuplex")));
    EXPECT_EQ(utf8(CFSTR("QVDuplex")), "QVDuplex");
    EXPECT_STREQ(CFStringGetCStringPtr(CFSTR("QVDuplex"), kCFStringEncodingUTF8), "QVDuplex");
}
