/*
 * Reads property lists from XML and binary bytes, writes them back in both forms and checks what
 * is refused. The small helpers turn fixture files or literals into CFData and parse them into an
 * owned object, so most tests go from bytes to parse, then to a look at the values or to a second
 * pass through the writer. Tests that need the error object call the parser directly, since
 * parse() drops it. The fixtures are found through QV_SOURCE_DIR, which makes the tests
 * independent of the working directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "CoreFoundation/CoreFoundation.h"

namespace {

std::string fixture(const char* name)
{
    return std::string(QV_SOURCE_DIR) + "/Platform/CoreFoundation/tests/fixtures/" + name;
}

// The size is passed along, so NUL bytes within the text reach the parser.
CFOwned<CFDataRef> bytes(const std::string& text)
{
    return CFOwned<CFDataRef>(
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                     static_cast<CFIndex>(text.size())));
}

CFOwned<CFDataRef> fileBytes(const char* name)
{
    std::ifstream in(fixture(name), std::ios::binary);
    return bytes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// Null means that the bytes were refused; the reason is not kept. The caller owns the result.
CFOwned<CFTypeRef> parse(CFDataRef data, CFPropertyListFormat* format = nullptr)
{
    return CFOwned<CFTypeRef>(
        CFPropertyListCreateWithData(nullptr, data, kCFPropertyListImmutable, format, nullptr));
}

// Every value of the fixture, as both fixture files hold it.
void expectFixtureContent(CFTypeRef plist)
{
    // An ASSERT in a helper leaves only the helper; the calling test goes on after it.
    ASSERT_EQ(CFGetTypeID(plist), CFDictionaryGetTypeID());
    CFDictionaryRef dict = static_cast<CFDictionaryRef>(plist);
    // The name covers a character outside ASCII as well as & and quotes, which have a special
    // meaning in XML.
    CFOwned<CFStringRef> name(CFStringCreateWithCString(nullptr, "Caf\xC3\xA9 & \"Tray\"",
                                                        kCFStringEncodingUTF8));
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(dict, CFSTR("Name")), name.get()));
    int count = 0;
    ASSERT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("Count"))),
                                 kCFNumberIntType, &count));
    EXPECT_EQ(count, -12);
    double ratio = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("Ratio"))),
                     kCFNumberDoubleType, &ratio);
    EXPECT_DOUBLE_EQ(ratio, 0.25);
    // Compared as a pointer: true must be the shared boolean object and not a number 1.
    EXPECT_EQ(CFDictionaryGetValue(dict, CFSTR("Enabled")), kCFBooleanTrue);
    CFDataRef data = static_cast<CFDataRef>(CFDictionaryGetValue(dict, CFSTR("Bytes")));
    ASSERT_EQ(CFDataGetLength(data), 3);
    // The length is given because the second byte is NUL, where a C string would end. The last
    // byte, FF, is not valid UTF-8, so the content must have been carried as raw bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), 3),
              std::string("A\0\xFF", 3));
    CFArrayRef trays = static_cast<CFArrayRef>(CFDictionaryGetValue(dict, CFSTR("Trays")));
    ASSERT_EQ(CFArrayGetCount(trays), 2);
    EXPECT_EQ(CFGetTypeID(CFArrayGetValueAtIndex(trays, 1)), CFDictionaryGetTypeID());
}

}  // namespace

TEST(CFPropertyList, ReadsXMLAndBinaryFiles)
{
    // One variable serves both reads, so the second expectation also shows that the parser
    // overwrites an earlier format.
    CFPropertyListFormat format = 0;
    CFOwned<CFTypeRef> xml = parse(fileBytes("settings.xml.plist").get(), &format);
    ASSERT_TRUE(xml);
    EXPECT_EQ(format, kCFPropertyListXMLFormat_v1_0);
    expectFixtureContent(xml.get());

    CFOwned<CFTypeRef> binary = parse(fileBytes("settings.binary.plist").get(), &format);
    ASSERT_TRUE(binary);
    EXPECT_EQ(format, kCFPropertyListBinaryFormat_v1_0);
    expectFixtureContent(binary.get());
    // The two forms must give equal trees, including the values that expectFixtureContent does not
    // look at.
    EXPECT_TRUE(CFEqual(xml.get(), binary.get()));
}

TEST(CFPropertyList, MalformedInputGivesNull)
{
    struct Case {
        const char* name;
        CFOwned<CFDataRef> data;
    };
    // 5000 arrays opened and none closed. A parser that called itself for each level without a
    // limit could run out of stack here, so the input must end in an ordinary error.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<array>";
    Case cases[] = {
        {"truncated XML", fileBytes("truncated.plist")},
        {"truncated binary", fileBytes("truncated.binary.plist")},
        {"not a property list", fileBytes("not-a-plist.plist")},
        {"empty", bytes("")},
        {"string that is not UTF-8", bytes("<plist><string>\xFF\xFE</string></plist>")},
        {"unclosed dictionary", bytes("<plist><dict><key>a</key></plist>")},
        {"nesting far too deep", bytes("<plist>" + deep)},
        {"binary header only", bytes("bplist00")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Raw references, because the error comes back through a pointer. Both it and an
        // unexpected result belong to the test and are released by hand.
        CFErrorRef error = nullptr;
        CFTypeRef plist =
            CFPropertyListCreateWithData(nullptr, c.data.get(), 0, nullptr, &error);
        EXPECT_EQ(plist, nullptr);
        if (plist)
            CFRelease(plist);
        EXPECT_NE(error, nullptr);
        if (error)
            CFRelease(error);
    }
}

TEST(CFPropertyList, WritesSortedXMLThatReadsBack)
{
    // The source is the binary fixture, so the XML checked below comes from the writer and is no
    // echo of the input.
    CFOwned<CFTypeRef> original = parse(fileBytes("settings.binary.plist").get());
    ASSERT_TRUE(original);
    CFOwned<CFDataRef> xml(CFPropertyListCreateData(nullptr, original.get(),
                                                    kCFPropertyListXMLFormat_v1_0, 0, nullptr));
    ASSERT_TRUE(xml);
    std::string text(reinterpret_cast<const char*>(CFDataGetBytePtr(xml.get())),
                     static_cast<size_t>(CFDataGetLength(xml.get())));
    // The keys come out in ascending order, whatever order the dictionary keeps them in: Bytes
    // before Count, and Name before Ratio.
    EXPECT_LT(text.find("<key>Bytes</key>"), text.find("<key>Count</key>"));
    EXPECT_LT(text.find("<key>Name</key>"), text.find("<key>Ratio</key>"));
    EXPECT_NE(text.find("<integer>-12</integer>"), std::string::npos);
    CFOwned<CFTypeRef> back = parse(xml.get());
    EXPECT_TRUE(CFEqual(back.get(), original.get()));

    // The same tree goes through the binary writer too, and must again come back equal.
    CFOwned<CFDataRef> binary(CFPropertyListCreateData(
        nullptr, original.get(), kCFPropertyListBinaryFormat_v1_0, 0, nullptr));
    CFOwned<CFTypeRef> back2 = parse(binary.get());
    EXPECT_TRUE(CFEqual(back2.get(), original.get()));
}

TEST(CFPropertyList, RefusesWhatIsNotAPropertyList)
{
    int one = 1;
    // A dictionary takes any object as a key, but a property list allows only strings. The value
    // is a plain string, so the key alone makes this one invalid, and both the check and the
    // writer must say so.
    CFOwned<CFNumberRef> key(CFNumberCreate(nullptr, kCFNumberIntType, &one));
    const void* keys[] = {key.get()};
    const void* values[] = {CFSTR("x")};
    CFOwned<CFDictionaryRef> numberKeyed(CFDictionaryCreate(nullptr, keys, values, 1,
                                                            &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks));
    EXPECT_FALSE(CFPropertyListIsValid(numberKeyed.get(), kCFPropertyListXMLFormat_v1_0));
    EXPECT_EQ(CFPropertyListCreateData(nullptr, numberKeyed.get(), kCFPropertyListXMLFormat_v1_0,
                                       0, nullptr),
              nullptr);
}

TEST(CFPropertyList, BinaryStringsMayHoldNul)
{
    // Once a crash in the property-list library this suite used to read with.
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/fuzz/corpus/PropertyListFuzz/string-with-nul.bplist",
                     std::ios::binary);
    CFOwned<CFDataRef> data =
        bytes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    CFOwned<CFTypeRef> plist = parse(data.get());
    ASSERT_TRUE(plist);
    // The cast checks nothing; the type ID on the next line shows that the value really is a
    // string.
    CFStringRef name = static_cast<CFStringRef>(
        CFDictionaryGetValue(static_cast<CFDictionaryRef>(plist.get()), CFSTR("Name")));
    ASSERT_EQ(CFGetTypeID(name), CFStringGetTypeID());
    bool hasNul = false;
    // The loop runs by the string's own length. Converting to a C string would hide the NUL, as
    // the text would seem to end there.
    for (CFIndex i = 0; i < CFStringGetLength(name); ++i)
        hasNul |= CFStringGetCharacterAtIndex(name, i) == 0;
    EXPECT_TRUE(hasNul);
}

TEST(CFPropertyList, DatesBeyondWhatTheWriterCarriesAreClamped)
{
    // Wraps a date in the smallest XML list that holds it, both for the inputs and for the
    // expected values.
    auto xmlDate = [](const char* date) {
        return std::string("<plist version=\"1.0\"><date>") + date + "</date></plist>";
    };
    std::ifstream in(std::string(QV_SOURCE_DIR) +
                         "/fuzz/corpus/PropertyListFuzz/date-beyond-2069.bplist",
                     std::ios::binary);
    struct DateCase
    {
        const char* name;
        std::string input;
        const char* written;
    };
    // The limits are 2147483647 seconds after and 2147483648 seconds before 2001-01-01T00:00:00Z,
    // the range of a signed 32-bit count. Dates outside it take the nearer limit, so year 9999
    // gives 2069 and year 1 gives 1932. The upper limit itself and the two dates within the range
    // must pass unchanged. The stream above has to stand before this table, which reads it while
    // it is being built.
    const DateCase kCases[] = {
        {"binary date of 3.8e69 seconds", std::string(std::istreambuf_iterator<char>(in), {}),
         "2069-01-19T03:14:07Z"},
        {"year 9999", xmlDate("9999-12-31T23:59:59Z"), "2069-01-19T03:14:07Z"},
        {"year 1", xmlDate("0001-01-01T00:00:00Z"), "1932-12-13T20:45:52Z"},
        {"last second written as it is", xmlDate("2069-01-19T03:14:07Z"), "2069-01-19T03:14:07Z"},
        {"before 2001", xmlDate("1970-01-01T00:00:00Z"), "1970-01-01T00:00:00Z"},
        {"within the range", xmlDate("2024-02-29T12:30:05Z"), "2024-02-29T12:30:05Z"},
    };
    for (const DateCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFTypeRef> date = parse(bytes(c.input).get());
        ASSERT_TRUE(date);
        // The date must parse in every case: clamping is the writer's work, and reading does not
        // refuse it.
        ASSERT_EQ(CFGetTypeID(date.get()), CFDateGetTypeID());
        CFOwned<CFDataRef> xml(CFPropertyListCreateData(nullptr, date.get(),
                                                        kCFPropertyListXMLFormat_v1_0, 0, nullptr));
        ASSERT_TRUE(xml);
        std::string text(reinterpret_cast<const char*>(CFDataGetBytePtr(xml.get())),
                         static_cast<size_t>(CFDataGetLength(xml.get())));
        EXPECT_NE(text.find(std::string("<date>") + c.written + "</date>"), std::string::npos)
            << text;
        // The binary form carries the same second.
        CFOwned<CFDataRef> binary(CFPropertyListCreateData(
            nullptr, date.get(), kCFPropertyListBinaryFormat_v1_0, 0, nullptr));
        CFOwned<CFTypeRef> back = parse(binary.get());
        // The expected time is made by parsing the expected text. Both sides are whole seconds, so
        // they can be compared exactly, without a tolerance.
        CFOwned<CFTypeRef> expected = parse(bytes(xmlDate(c.written)).get());
        ASSERT_TRUE(back);
        ASSERT_TRUE(expected);
        EXPECT_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(back.get())),
                  CFDateGetAbsoluteTime(static_cast<CFDateRef>(expected.get())));
    }
}

// A date's description carries any double without undefined behaviour: beyond the years
// 1 to 9999 it shows the nearer limit.
TEST(CFDate, DescriptionsClampDatesOutsideTheCalendar)
{
    struct DescriptionCase
    {
        const char* name;
        double at;
        const char* description;
    };
    // NaN compares false with everything, so a range check alone can let it through; here it must
    // come out as the lower limit. The infinity goes to the upper one, like any date that is too
    // large.
    const DescriptionCase kCases[] = {
        {"the reference date", 0.0, "2001-01-01 00:00:00 +0000"},
        {"far beyond year 9999", 3.8e69, "9999-12-31 23:59:59 +0000"},
        {"far before year 1", -3.8e69, "0001-01-01 00:00:00 +0000"},
        {"not a number", std::nan(""), "0001-01-01 00:00:00 +0000"},
        {"infinity", HUGE_VAL, "9999-12-31 23:59:59 +0000"},
    };
    for (const DescriptionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFDateRef> date(CFDateCreate(nullptr, c.at));
        CFOwned<CFStringRef> text(CFCopyDescription(date.get()));
        ASSERT_TRUE(text);
        // A description takes 25 characters and a NUL, so 64 bytes leave ample room.
        char buffer[64] = {};
        ASSERT_TRUE(CFStringGetCString(text.get(), buffer, sizeof buffer, kCFStringEncodingUTF8));
        EXPECT_STREQ(buffer, c.description);
    }
}

TEST(CFPropertyList, RefusesCyclesAndEntities)
{
    // A binary list whose array holds itself: header, array object of one ref to object 0,
    // offset table, trailer.
    std::string cyclic = std::string("bplist00") + "\xA1\x00" + "\x08";
    std::string trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // ref size
    trailer[15] = 1;  // one object
    trailer[31] = 10; // offset table at byte 10
    cyclic += trailer;
    EXPECT_FALSE(parse(bytes(cyclic).get()));

    // The entity is declared properly and would expand to plain text. The list is refused all the
    // same, instead of being read with the reference expanded or left out.
    const char* entity =
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"expanded\">]>"
        "<plist><string>&x;</string></plist>";
    EXPECT_FALSE(parse(bytes(entity).get()));
    // This entity names a file. Expanding it would bring that file's content into the parsed
    // value, so the list must give null as well.
    const char* external =
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<plist><string>&x;</string></plist>";
    EXPECT_FALSE(parse(bytes(external).get()));
}
