/*
 * Checks type-coded lookups in Core Foundation containers, string comparison, hex conversion,
 * number parsing, property-list reading and the print-settings store against literal expectations.
 * The container tests share a fixture that builds one dictionary and one array afresh before each
 * test, so no test sees another's changes; the remaining tests make their own data. Lookup results
 * are compared by pointer and not released here, while created objects sit in CFOwned holders.
 * Output variables start with marker values, so a test can tell a written result from an untouched
 * one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/CFUtility.h"

namespace {

// One dictionary with a value of each type code.
class TypedValues : public ::testing::Test
{
protected:
    // The order matters: number_ must exist before array_ takes it, and the inner objects before
    // dict_ stores them. The kCFType callbacks make the containers retain their values.
    void SetUp() override
    {
        int seven = 7;
        number_.reset(CFNumberCreate(nullptr, kCFNumberIntType, &seven));
        url_.reset(CFURLCreateWithFileSystemPath(nullptr, CFSTR("/tmp/x"), kCFURLPOSIXPathStyle,
                                                 false));
        inner_.reset(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                               &kCFTypeDictionaryValueCallBacks));
        CFDictionarySetValue(inner_.get(), CFSTR("x"), CFSTR("y"));
        // The array and the dictionary hold the same number object, so tests can compare a lookup
        // in either with number_.get().
        const void* items[] = {CFSTR("Tray1"), number_.get()};
        array_.reset(CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks));
        dict_.reset(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                              &kCFTypeDictionaryValueCallBacks));
        CFDictionarySetValue(dict_.get(), CFSTR("dict"), inner_.get());
        CFDictionarySetValue(dict_.get(), CFSTR("array"), array_.get());
        CFDictionarySetValue(dict_.get(), CFSTR("string"), CFSTR("text"));
        CFDictionarySetValue(dict_.get(), CFSTR("url"), url_.get());
        CFDictionarySetValue(dict_.get(), CFSTR("number"), number_.get());
        CFDictionarySetValue(dict_.get(), CFSTR("bool"), kCFBooleanTrue);
    }

    CFOwned<CFNumberRef> number_;
    CFOwned<CFURLRef> url_;
    CFOwned<CFMutableDictionaryRef> inner_;
    CFOwned<CFArrayRef> array_;
    CFOwned<CFMutableDictionaryRef> dict_;
};

}  // namespace

TEST_F(TypedValues, DictionaryGetterChecksTheTypeCode)
{
    // The order is that of the type codes: the key at position k has a value of code k + 1, so
    // "dict" is 1 and "bool" is 6. A reordered list would break the check below.
    const char* keys[] = {"dict", "array", "string", "url", "number", "bool"};
    // Runs one step past both ends of the valid codes 1 to 6, so 0 and 7 cover the case where the
    // type is not checked.
    for (int code = 0; code <= 7; ++code) {
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(std::string(keys[k]) + " with code " + std::to_string(code));
            CFOwned<CFStringRef> key(CFStringCreateWithCString(nullptr, keys[k], kCFStringEncodingUTF8));
            CFTypeRef value = CFDictionaryGetValueWithType(dict_.get(), key.get(), code);
            // "string" is at k = 2, so code 3 finds it, code 5 must give NULL, and codes 0 and 7
            // find it whatever its type.
            bool anyType = code < 1 || code > 6;
            if (anyType || code == k + 1)
                EXPECT_EQ(value, CFDictionaryGetValue(dict_.get(), key.get()));
            else
                EXPECT_EQ(value, nullptr);
        }
    }
}

TEST_F(TypedValues, DictionaryGetterRefusesWhatIsNotThere)
{
    CFOwned<CFDictionaryRef> empty(CFDictionaryCreate(nullptr, nullptr, nullptr, 0,
                                                      &kCFTypeDictionaryKeyCallBacks,
                                                      &kCFTypeDictionaryValueCallBacks));
    // A NULL dictionary, an empty one, a NULL key and an absent key each give NULL, even with code
    // 0, which accepts any type.
    EXPECT_EQ(CFDictionaryGetValueWithType(nullptr, CFSTR("string"), 3), nullptr);
    EXPECT_EQ(CFDictionaryGetValueWithType(empty.get(), CFSTR("string"), 0), nullptr);
    EXPECT_EQ(CFDictionaryGetValueWithType(dict_.get(), nullptr, 0), nullptr);
    EXPECT_EQ(CFDictionaryGetValueWithType(dict_.get(), CFSTR("absent"), 0), nullptr);
    // An array passed as a dictionary: the getter has to check the container's own type before it
    // looks anything up. The cast goes through CFTypeRef because the two reference types are
    // unrelated.
    EXPECT_EQ(CFDictionaryGetValueWithType(
                  static_cast<CFDictionaryRef>(static_cast<CFTypeRef>(array_.get())),
                  CFSTR("string"), 0),
              nullptr);

    CFTypeRef out = CFSTR("untouched");
    EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(dict_.get(), CFSTR("number"), &out, 3));
    EXPECT_EQ(out, nullptr);  // the getter's NULL is written
    // Key and type both match here, so the false result comes from the NULL output pointer alone.
    EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(dict_.get(), CFSTR("number"), nullptr, 5));
    EXPECT_TRUE(CFDictionaryGetValueIfPresentWithType(dict_.get(), CFSTR("number"), &out, 5));
    EXPECT_EQ(out, number_.get());
}

TEST_F(TypedValues, BooleansAreOnlyBooleans)
{
    // 7 is neither true nor false, so it shows whether the getter wrote. On refusal the value
    // stays as it was, unlike the getter with a type code, which writes NULL.
    Boolean out = 7;
    EXPECT_TRUE(CFDictionaryGetBooleanIfPresent(dict_.get(), CFSTR("bool"), &out));
    EXPECT_EQ(out, 1);
    out = 7;
    // The stored number is 7, yet a nonzero number does not pass for true.
    EXPECT_FALSE(CFDictionaryGetBooleanIfPresent(dict_.get(), CFSTR("number"), &out));
    EXPECT_FALSE(CFDictionaryGetBooleanIfPresent(dict_.get(), CFSTR("absent"), &out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(CFDictionaryGetBooleanIfPresent(dict_.get(), CFSTR("bool"), nullptr));
    // Without the "IfPresent" form a wrong type, an absent key and a stored false look alike to
    // the caller.
    EXPECT_TRUE(CFDictionaryGetBoolean(dict_.get(), CFSTR("bool")));
    EXPECT_FALSE(CFDictionaryGetBoolean(dict_.get(), CFSTR("number")));
    EXPECT_FALSE(CFDictionaryGetBoolean(dict_.get(), CFSTR("absent")));
}

TEST_F(TypedValues, ArrayGetterChecksIndexAndType)
{
    // The comparison is by pointer, so it relies on equal CFSTR literals being one object and on
    // the array keeping the object itself.
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(array_.get(), 0, 3), CFSTR("Tray1"));
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(array_.get(), 1, 3), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(array_.get(), 1, 0), number_.get());
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(array_.get(), 2, 0), nullptr);   // index == count
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(array_.get(), -1, 0), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(nullptr, 0, 0), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(static_cast<CFArrayRef>(static_cast<CFTypeRef>(
                                                 dict_.get())),
                                             0, 0),
              nullptr);
}

TEST(CFUtility, StringHelpers)
{
    EXPECT_TRUE(CFStringIsEmpty(nullptr));
    EXPECT_TRUE(CFStringIsEmpty(CFSTR("")));
    EXPECT_FALSE(CFStringIsEmpty(CFSTR(" ")));
    // The last argument chooses the comparison: 0 ignores case, 1 is exact.
    EXPECT_TRUE(CFStringEqualTo(CFSTR("Tray1"), CFSTR("tray1"), 0));
    EXPECT_FALSE(CFStringEqualTo(CFSTR("Tray1"), CFSTR("tray1"), 1));
    EXPECT_FALSE(CFStringEqualTo(CFSTR("Tray1"), nullptr, 0));
    EXPECT_FALSE(CFStringEqualTo(nullptr, CFSTR("Tray1"), 1));
    // Two NULL strings do not count as equal, so a caller cannot use this to find that both values
    // are absent.
    EXPECT_FALSE(CFStringEqualTo(nullptr, nullptr, 1));
    // Only the low byte of the flag counts: 0x100 is 0, so case is ignored.
    EXPECT_TRUE(CFStringEqualTo(CFSTR("Tray1"), CFSTR("tray1"), static_cast<Boolean>(0x100)));
    EXPECT_TRUE(CFTypeIsValid(CFSTR("x"), CFStringGetTypeID()));
    EXPECT_FALSE(CFTypeIsValid(CFSTR("x"), CFNumberGetTypeID()));
    EXPECT_FALSE(CFTypeIsValid(nullptr, CFStringGetTypeID()));
}

TEST(CFUtility, HexDecode)
{
    struct Case {
        const char* name;
        const char* text;
        int length;
        int bytes;
        // NULL marks a case that must leave the output buffer untouched.
        const char* expect;
    };
    // Letters count as letter - 'A' + 10 without a range check. 'G' gives 16, so "4G" is 4 * 16 +
    // 16 = 0x50. 'f' gives 47, so "ff" is 47 * 16 + 47 = 799 = 0x31F, of which the low byte 0x1F
    // stays.
    const Case cases[] = {
        {"three bytes, one of them NUL", "4100FF", 6, 3, "A\0\xFF"},
        {"second digit past F decodes arithmetically", "4G", 2, 1, "\x50"},
        {"lower case gives other bytes", "ff", 2, 1, "\x1F"},
        {"odd length is refused", "ABC", 3, 0, nullptr},
        {"empty gives empty", "", 0, 0, ""},
        {"negative length gives empty", "41", -2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char out[8];
        std::memset(out, '#', sizeof out);
        ASSERT_EQ(QVCStringDecode(c.text, out, c.length), c.bytes);
        // A return of 0 has two meanings: an empty or negative length still writes the terminator,
        // while an odd length writes nothing.
        if (c.expect) {
            // Both strings are built with a length because the decoded bytes may hold a NUL, where
            // a C string comparison would stop after "A".
            EXPECT_EQ(std::string(out, c.bytes), std::string(c.expect, c.bytes));
            // The terminator comes on top of the returned count, so the buffer needs room for one
            // byte more.
            EXPECT_EQ(out[c.bytes], '\0');
        } else {
            EXPECT_EQ(out[0], '#');  // untouched
        }
    }
    char out[4] = "##";
    EXPECT_EQ(QVCStringDecode(nullptr, out, 2), 0);
    EXPECT_EQ(QVCStringDecode("41", nullptr, 2), 0);
    EXPECT_EQ(out[0], '#');
}

TEST(CFUtility, HexEncode)
{
    char out[16];
    // Three bytes give six digits, and the NUL after them makes seven characters written; the
    // count leaves the NUL out.
    EXPECT_EQ(QVCStringEncode("A\0\xFF", out, 3), 6);
    EXPECT_STREQ(out, "4100FF");
    std::memset(out, '#', sizeof out);
    // Zero length still ends the text, whereas the NULL source below leaves the buffer alone.
    EXPECT_EQ(QVCStringEncode("A", out, 0), 0);
    EXPECT_STREQ(out, "");
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(QVCStringEncode(nullptr, out, 3), 0);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(QVCStringEncode("A", nullptr, 1), 0);

    // The encoder writes upper-case digits, the form the decoder turns back into the same bytes.
    char back[8];
    EXPECT_EQ(QVCStringDecode("4100FF", back, 6), 3);
    EXPECT_EQ(std::string(back, 3), std::string("A\0\xFF", 3));
}

TEST(CFUtility, Str2num)
{
    struct Case {
        const char* text;
        int32_t expect;
    };
    // Parsing takes one leading minus and stops at the first character that is not a digit, so
    // "12-3" gives 12 and "--1" gives 0. There is no clamping: 4294967297 is 2^32 + 1 and wraps to
    // 1.
    const Case cases[] = {
        {"-12ab", -12}, {"x12", 0}, {"", 0}, {"-", 0}, {"-0", 0},
        {"2147483647", 2147483647}, {"4294967297", 1}, {"12-3", 12}, {"--1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str2num(c.text), c.expect);
    }
}

TEST(CFUtility, PropertyListFromPath)
{
    // Built from the source directory, so the test does not depend on the working directory.
    std::string fixtures = std::string(QV_SOURCE_DIR) + "/Platform/CoreFoundation/tests/fixtures/";
    struct Case {
        const char* name;
        std::string path;
        bool reads;
    };
    const Case cases[] = {
        {"XML file", fixtures + "settings.xml.plist", true},
        {"binary file", fixtures + "settings.binary.plist", true},
        {"malformed file", fixtures + "truncated.plist", false},
        {"missing file", fixtures + "absent.plist", false},
        {"a directory", fixtures, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFStringRef> path(
            CFStringCreateWithCString(nullptr, c.path.c_str(), kCFStringEncodingUTF8));
        // The holder takes over the reference that the function returns, so the caller is the one
        // who must release it.
        CFOwned<CFTypeRef> plist(MyPListCreateDictionaryFromPath(path.get()));
        EXPECT_EQ(static_cast<bool>(plist), c.reads);
        if (plist) {
            // A count of 1 shows that the caller has the sole reference; an extra retain inside
            // the reader would leak the list.
            EXPECT_EQ(CFGetRetainCount(plist.get()), 1);
        }
    }
    EXPECT_EQ(MyPListCreateDictionaryFromPath(nullptr), nullptr);
}

TEST(CFUtility, PrintSettingsStore)
{
    PMPrintSettings settings = nullptr;
    ASSERT_EQ(PMCreatePrintSettings(&settings), kPMNoError);
    QVDictionarySetValue(settings, CFSTR("QVDuplex"), CFSTR("True"));
    EXPECT_TRUE(QVDictionaryContainsKey(settings, CFSTR("QVDuplex")));
    EXPECT_EQ(QVDictionaryGetValue(settings, CFSTR("QVDuplex")), CFSTR("True"));
    CFTypeRef out = nullptr;
    EXPECT_TRUE(QVDictionaryGetValueIfPresent(settings, CFSTR("QVDuplex"), &out));
    EXPECT_EQ(out, CFSTR("True"));
    QVDictionaryRemoveValue(settings, CFSTR("QVDuplex"));
    EXPECT_FALSE(QVDictionaryContainsKey(settings, CFSTR("QVDuplex")));
    EXPECT_FALSE(QVDictionaryGetValueIfPresent(settings, CFSTR("QVDuplex"), &out));
    // Asks the print settings directly, so the key must really be gone and not just hidden by the
    // wrapper.
    EXPECT_NE(PMPrintSettingsGetValue(settings, CFSTR("QVDuplex"), &out), kPMNoError);
    // NULL settings behave like an empty store on reading and are ignored on writing.
    EXPECT_EQ(QVDictionaryGetValue(nullptr, CFSTR("QVDuplex")), nullptr);
    QVDictionarySetValue(nullptr, CFSTR("QVDuplex"), CFSTR("x"));  // nothing happens
    EXPECT_FALSE(QVDictionaryContainsKey(nullptr, CFSTR("QVDuplex")));
    PMRelease(settings);
}
